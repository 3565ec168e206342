#include "engine/io/NoReplaceRename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A hard link refuses an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno == EPERM || errno == EOPNOTSUPP ? ENOTSUP : errno;
    // Both names are the file now: the old one goes, and if it cannot, the move did not happen.
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        static_cast<void>(::unlink(to.c_str()));
        return error;
    }
    return 0;
}
