/*
 * Opens a path for reading only when fstat finds a regular file, and maps other kinds of file to
 * error codes.
 */
#include "engine/io/RegularFile.h"

#include "engine/io/InterruptRetry.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

int notRegularFileError(mode_t mode) {
    if (S_ISREG(mode))
        return 0;
    return S_ISDIR(mode) ? EISDIR : NotRegularFile;
}

int openRegularForReading(const std::string& path, FileHandle& handle) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer.
    const int fd = retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0)
        return errno;
    FileHandle file(fd, path);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return errno;
    if (const int error = notRegularFileError(status.st_mode); error != 0)
        return error;
    // Reads of a regular file never wait; the flag goes so that nothing later sees EAGAIN.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return errno;
    // The caller's handle changes only on success; any earlier return leaves it as it was.
    handle = std::move(file);
    return 0;
}
