/*
 * Lists a folder's names with opendir and readdir, leaving out "." and "..", and takes each
 * entry's type from d_type: DT_UNKNOWN or a link leaves both flags false.
 */
#include "engine/io/FolderListing.h"

#include "engine/io/InterruptRetry.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <string_view>

int listFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(retryOnInterrupt([&] { return ::opendir(folder.c_str()); }),
                                                  &::closedir);
    if (!dir)
        return errno;
    for (;;) {
        // readdir returns NULL at the end and on an error; only errno tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry)
            break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back({std::string(name), entry->d_type == DT_REG, entry->d_type == DT_DIR});
    }
    // Still readdir's errno or 0, as nothing since the last readdir sets it; the closedir of the
    // unique_ptr runs only at return.
    const int error = errno;
    if (error != 0)
        entries.clear();
    return error;
}
