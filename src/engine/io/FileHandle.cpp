#include "engine/io/FileHandle.h"

#include "engine/io/InterruptRetry.h"
#include "engine/io/TemporaryName.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

FileHandle::FileHandle(int fd, std::string path)
    : m_fd(fd)
    , m_path(std::move(path)) {}

// Whoever writes a file closes it itself and checks the result; what is left here is a file read
// or one already given up on an error path, whose close has nothing more to say.
FileHandle::~FileHandle() {
    static_cast<void>(close());
}

FileHandle::FileHandle(FileHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        static_cast<void>(close());
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

int FileHandle::close() {
    if (m_fd < 0)
        return 0;
    // Linux releases the descriptor even when close fails, so it is never retried; an interrupted
    // close has closed the file all the same, and the data went to the disk with the sync before.
    const int result = ::close(std::exchange(m_fd, -1));
    return result == 0 || errno == EINTR ? 0 : errno;
}

int openForReading(const std::string& path, FileHandle& handle, ReadAhead readAhead) {
    const int fd = retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0)
        return errno;
    handle = FileHandle(fd, path);
    if (readAhead == ReadAhead::Sequential)
        posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return 0;
}

int createFileBeside(const std::string& path, FileHandle& file, std::string& tempPath, bool readable) {
    const int access = readable ? O_RDWR : O_WRONLY;
    for (int attempt = 0;; ++attempt) {
        tempPath = temporaryNameFor(path, ::getpid(), attempt);
        const int fd =
            retryOnInterrupt([&] { return ::open(tempPath.c_str(), access | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
        if (fd < 0 && errno == EEXIST && attempt + 1 < TempNameAttempts)
            continue;
        if (fd < 0) {
            const int error = errno;
            tempPath.clear();
            return error;
        }
        file = FileHandle(fd, tempPath);
        return 0;
    }
}

std::string withTrailingSlash(const std::string& folder) {
    if (!folder.empty() && folder.back() == '/')
        return folder;
    return folder + '/';
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
