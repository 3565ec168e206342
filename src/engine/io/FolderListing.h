#pragma once

#include <string>
#include <vector>

// One name in a folder, with what the listing itself tells of it. Some file systems tell
// nothing and a link is neither, so a caller that must know looks for itself.
struct FolderEntry {
    std::string name;
    bool plainFile = false;
    bool folder = false;
};

// Every entry of `folder` but "." and "..", in the folder's own order: 0, or the errno of a
// failed opendir or readdir. A folder that cannot be listed to its end is an error, never an
// empty or a shorter folder: `entries` is then empty.
[[nodiscard]] int listFolder(const std::string& folder, std::vector<FolderEntry>& entries);
