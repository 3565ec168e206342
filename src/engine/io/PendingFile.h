#pragma once

#include "engine/io/FileHandle.h"

#include <string>

// A file written for `path` that takes that name only once it is whole. Where the file system
// allows, it has no name at all until then (O_TMPFILE), so that a crash or kill -9 leaves nothing
// behind; elsewhere it is a temporary name of this process beside `path`, removed unless put in place.
class PendingFile {
public:
    PendingFile() = default;
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Opens the new file for writing. 0 or the errno.
    [[nodiscard]] int create(const std::string& path);
    int fd() const { return m_file.fd(); }
    const FileHandle& handle() const { return m_file; }
    // The written file, synced by the caller, takes the name, replacing a file there; the folder is
    // synced. 0 or the errno; on an error nothing is left under another name.
    [[nodiscard]] int putInPlace();
    // 0 or the errno of a failed close.
    [[nodiscard]] int close() { return m_file.close(); }

private:
    std::string m_path;
    FileHandle m_file;
    std::string m_tempPath; // the name it has while it is not in place; empty while it has none
    bool m_unnamed = false;
};
