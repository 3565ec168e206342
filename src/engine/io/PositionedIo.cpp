/*
 * Positioned reads and writes that loop over short transfers, leave the file offset alone and
 * retry on EINTR.
 */
#include "engine/io/PositionedIo.h"

#include "engine/io/InterruptRetry.h"

#include <cerrno>
#include <unistd.h>

std::int64_t readUpTo(int fd, char* buffer, std::size_t size, std::int64_t offset) {
    std::int64_t total = 0;
    while (size > 0) {
        const ssize_t got = retryOnInterrupt([&] { return ::pread(fd, buffer, size, offset); });
        if (got < 0)
            return -1;
        // A read of 0 bytes is the file's end, and the count read so far is returned.
        if (got == 0)
            break;
        buffer += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
        total += got;
    }
    return total;
}

int readAt(int fd, char* buffer, std::size_t size, std::int64_t offset) {
    const std::int64_t got = readUpTo(fd, buffer, size, offset);
    if (got < 0)
        return errno;
    // A read of 16 bytes from a 10-byte file gives 10 from readUpTo, which is not 16, so EIO.
    return static_cast<std::size_t>(got) == size ? 0 : EIO;
}

int writeAt(int fd, const char* data, std::size_t size, std::int64_t offset) {
    while (size > 0) {
        const ssize_t done = retryOnInterrupt([&] { return ::pwrite(fd, data, size, offset); });
        if (done < 0)
            return errno;
        // A write that takes no bytes would loop forever, so it is treated as a full disk.
        if (done == 0)
            return ENOSPC;
        data += done;
        size -= static_cast<std::size_t>(done);
        offset += done;
    }
    return 0;
}
