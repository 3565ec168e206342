#include "engine/io/PendingFile.h"

#include "engine/io/FileHandle.h"
#include "engine/io/InterruptRetry.h"
#include "engine/io/PathNames.h"
#include "engine/io/TemporaryName.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

PendingFile::~PendingFile() {
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
}

int PendingFile::create(const std::string& path) {
    m_path = path;
    // Naming an unnamed file goes through /proc; without it the file could never be named.
    if (::access("/proc/self/fd", F_OK) == 0) {
        const int fd =
            retryOnInterrupt([&] { return ::open(folderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
        if (fd >= 0) {
            m_file = FileHandle(fd, path);
            m_unnamed = true;
            return 0;
        }
        // Only a file system or kernel without unnamed files is a reason to name it at once.
        if (errno != EOPNOTSUPP && errno != EISDIR)
            return errno;
    }
    return createFileBeside(path, m_file, m_tempPath);
}

int PendingFile::putInPlace() {
    if (m_unnamed) {
        const std::string procPath = "/proc/self/fd/" + std::to_string(m_file.fd());
        for (int attempt = 0; m_tempPath.empty(); ++attempt) {
            const std::string name = temporaryNameFor(m_path, ::getpid(), attempt);
            if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                m_tempPath = name;
            else if (errno != EEXIST || attempt + 1 >= TempNameAttempts)
                return errno;
        }
    }
    if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0)
        return errno;
    m_tempPath.clear();
    return syncFolder(folderOf(m_path));
}
