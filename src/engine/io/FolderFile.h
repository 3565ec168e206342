#pragma once

#include "engine/io/FileHandle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

// A file as it was when it was looked at. A file is removed later only while it is still that
// file: the same inode, not written to since (size and modification time unchanged).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};

    static FileIdentity of(const struct stat& status);
    bool operator==(const FileIdentity& other) const;
};

// A regular file of a folder, opened for reading without following a link. `systemError` is 0 or
// the errno of a failed open or fstat; `regular` is false (and the file not opened) for a link, a
// folder, a device or a pipe of that name.
struct FolderFileOpening {
    int systemError = 0;
    bool regular = false;
    FileIdentity identity;
};

[[nodiscard]] FolderFileOpening openRegularFileIn(int folderFd, const std::string& name, FileHandle& file);

// Hands each piece of an open file to `take` as it is read, to the end: 0, the errno of a failed
// read, or the first error `take` answers (which ends the reading).
[[nodiscard]] int readPieces(const FileHandle& file,
                             const std::function<int(const char* data, std::size_t size)>& take);

// Every byte of an open file, at most `limit` of them: 0 or the errno; EFBIG when it holds more.
[[nodiscard]] int readAll(const FileHandle& file, std::int64_t limit, std::string& bytes);
