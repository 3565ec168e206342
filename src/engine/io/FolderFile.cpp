/*
 * Opens a folder's regular files without following links, and reads open files in pieces of
 * ChunkSize bytes, either piece by piece or whole up to a limit. openRegularFileIn takes a
 * FileIdentity from the same fstat that checked the file's type, so a later comparison with
 * operator== tells whether the file was replaced or written to since. readAll builds on
 * readPieces, whose callback can end the reading with an errno of its own.
 */
#include "engine/io/FolderFile.h"

#include "engine/io/Buffers.h"
#include "engine/io/InterruptRetry.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

FileIdentity FileIdentity::of(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// Nanoseconds count too, so two writes within the same second still differ where the file system
// records them.
bool FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

FolderFileOpening openRegularFileIn(int folderFd, const std::string& name, FileHandle& file) {
    FolderFileOpening opening;
    // O_NONBLOCK: a pipe of that name must not hold the operation up; it is no regular file anyway.
    const int fd = retryOnInterrupt(
        [&] { return ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0) {
        if (errno != ELOOP) // ELOOP: a link, which is not followed
            opening.systemError = errno;
        return opening;
    }
    // Held locally so that every early return closes the descriptor; only a regular file reaches
    // `file`.
    FileHandle opened(fd, name);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        opening.systemError = errno;
        return opening;
    }
    // A link, folder, device or pipe is no error: systemError stays 0 and `regular` false.
    if (!S_ISREG(status.st_mode))
        return opening;
    opening.regular = true;
    opening.identity = FileIdentity::of(status);
    file = std::move(opened);
    return opening;
}

int readPieces(const FileHandle& file, const std::function<int(const char* data, std::size_t size)>& take) {
    std::vector<char> buffer(ChunkSize);
    for (;;) {
        const ssize_t got = ::read(file.fd(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (const int error = take(buffer.data(), static_cast<std::size_t>(got)); error != 0)
            return error;
    }
}

int readAll(const FileHandle& file, std::int64_t limit, std::string& bytes) {
    bytes.clear();
    return readPieces(file, [&](const char* data, std::size_t size) {
        // Checked before appending, so `bytes` never passes `limit`: with limit 10, 8 bytes held
        // and a 4-byte piece, the result is EFBIG and `bytes` keeps the 8.
        if (static_cast<std::int64_t>(bytes.size() + size) > limit)
            return EFBIG;
        bytes.append(data, size);
        return 0;
    });
}
