/*
 * Turns path text into forms fit for comparing, opening or syncing, and syncs a folder's entries.
 */
#include "engine/io/PathNames.h"

#include "engine/io/InterruptRetry.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

std::string normalisedPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    // When the working folder cannot be read, the path goes on as given.
    if (error)
        absolute = path;
    absolute = absolute.lexically_normal();
    // Only the parent is made canonical, so a link that is the file itself stays unresolved:
    // "/x/sub/../a" gives "/x/a".
    const fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
    return error ? absolute.string() : (folder / absolute.filename()).string();
}

std::string lexicalPath(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "a" gives ".", "/a" gives "/", and "d/e/f" gives "d/e".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string folderPrefixOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // "d/f" gives "d/", and "f" gives "".
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

int syncFolder(const std::string& folder) {
    const int fd = retryOnInterrupt([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0)
        return errno;
    // The errno of fsync is returned; the result of close is not looked at.
    const int result = retryOnInterrupt([&] { return ::fsync(fd); }) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}
