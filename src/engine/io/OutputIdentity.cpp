/*
 * Works out which file a path would write, so that outputs that write one file can be found. An
 * existing file is known by device and inode. A missing one is known by its resolved path, with
 * dangling links followed.
 */
#include "engine/io/OutputIdentity.h"

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// A dangling link is written through: the file made is where the link points.
fs::path followDanglingLinks(fs::path path) {
    std::error_code error;
    // The loop runs only while the path is still a link, and stops after 40 hops so that a link
    // cycle still ends.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++hops) {
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            break;
        // A relative target counts from the link's own folder, as the system resolves it.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

} // namespace

OutputIdentity outputIdentityOf(const std::string& path) {
    OutputIdentity identity;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        identity.exists = true;
        identity.device = status.st_dev;
        identity.inode = status.st_ino;
        return identity;
    }
    std::error_code error;
    const fs::path followed = followDanglingLinks(fs::absolute(path, error));
    const fs::path resolved = fs::weakly_canonical(followed, error);
    // If canonicalising fails, the followed path is still tidied as text, so that "x/../a" and "a"
    // keep one key.
    identity.resolvedPath = (error ? followed.lexically_normal() : resolved).string();
    return identity;
}

std::optional<std::pair<std::size_t, std::size_t>> firstSameOutput(const std::vector<std::string>& paths) {
    // The key holds every field. An existing file's resolvedPath is empty and a missing file's
    // device is 0, and `exists` keeps the two kinds apart.
    std::map<std::tuple<bool, dev_t, ino_t, std::string>, std::size_t> seen;
    for (std::size_t later = 0; later < paths.size(); ++later) {
        OutputIdentity identity = outputIdentityOf(paths[later]);
        // try_emplace keeps the first index, so for ["a", "./b", "./a"] the answer is (0, 2).
        const auto [place, isNew] = seen.try_emplace(
            {identity.exists, identity.device, identity.inode, std::move(identity.resolvedPath)}, later);
        if (!isNew)
            return std::pair(place->second, later);
    }
    return std::nullopt;
}
