#pragma once

#include <string>

// An open file descriptor with the path it was opened under. Closed on destruction for the error
// paths; a normal end calls close() and checks its result.
class FileHandle {
public:
    FileHandle() = default;
    FileHandle(int fd, std::string path);
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    const std::string& path() const { return m_path; }

    // 0, or the errno of a failed close. The descriptor is released either way.
    [[nodiscard]] int close();

private:
    int m_fd = -1;
    std::string m_path;
};

// How a file opened for reading will be read.
enum class ReadAhead {
    Sequential, // the kernel is told, so that it reads ahead further
    Undecided,  // the caller tells the kernel once it knows the size: for a small file read in one
                // go, telling would cost more than it saves
};

// Opens for reading. Returns 0 or the errno.
[[nodiscard]] int openForReading(const std::string& path, FileHandle& handle,
                                 ReadAhead readAhead = ReadAhead::Sequential);

// Creates a new file of this process's own beside `path` (O_EXCL: never a file or link that is
// there already), opened for writing (and reading too with `readable`) as `file`. Returns 0 or
// the errno; `tempPath` names it: PATH.tmpPID-N for N from 0 to TempNameAttempts - 1. Only what
// an earlier process of the same id left behind can be in the way, and never that much of it.
inline constexpr int TempNameAttempts = 101;
[[nodiscard]] int createFileBeside(const std::string& path, FileHandle& file, std::string& tempPath,
                                   bool readable = false);

// The folder with a "/" at its end.
std::string withTrailingSlash(const std::string& folder);

// The part of a path after its last "/".
std::string fileNameOf(const std::string& path);
