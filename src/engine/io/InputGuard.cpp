/*
 * Remembers an operation's inputs by device and inode, so that an output opened later is
 * recognized as one of them before it is truncated. openSource and adoptSource register each input
 * as it is opened; openOutput checks the opened output against this guard, and against an optional
 * guard of files already written, and only then truncates. Where the output is an input, `handle`
 * is left untouched and the descriptor closes on return.
 */
#include "engine/io/InputGuard.h"

#include "engine/io/InterruptRetry.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

// Inode times 31 plus device, wrapping as unsigned; different keys may share a hash, which only
// costs a longer lookup.
std::size_t InputGuard::FileKeyHash::operator()(const FileKey& key) const {
    return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(key.inode) * 31 +
                                      static_cast<std::uint64_t>(key.device));
}

void InputGuard::addInput(const std::string& path, const struct stat& status) {
    // try_emplace keeps the first path a file was registered under, so a second name of the same
    // file does not replace it; replaceInput overwrites.
    m_inputs.try_emplace(FileKey{status.st_dev, status.st_ino}, path);
}

void InputGuard::replaceInput(const std::string& path, const struct stat& status) {
    m_inputs.insert_or_assign(FileKey{status.st_dev, status.st_ino}, path);
}

const std::string* InputGuard::inputSameAs(const struct stat& status) const {
    const auto found = m_inputs.find(FileKey{status.st_dev, status.st_ino});
    return found == m_inputs.end() ? nullptr : &found->second;
}

// The recorded path may since name another file, so it is looked at again: ENOENT means the file
// is gone and no match, while any other stat failure keeps the match.
const std::string* InputGuard::inputStillSameAs(const struct stat& status) const {
    const std::string* path = inputSameAs(status);
    if (!path)
        return nullptr;
    struct stat now {};
    if (::stat(path->c_str(), &now) != 0)
        return errno == ENOENT ? nullptr : path; // unknown: taken for the same file, the safe side
    return now.st_dev == status.st_dev && now.st_ino == status.st_ino ? path : nullptr;
}

const std::string* InputGuard::inputSameAs(const std::string& path) const {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return nullptr;
    return inputSameAs(status);
}

OutputOpening openOutput(const std::string& path, const InputGuard& guard, FileHandle& handle,
                         const InputGuard* written, OutputCreation creation) {
    OutputOpening opening;
    // With NewOnly an existing file makes open fail with EEXIST instead of being reused.
    const int exclusive = creation == OutputCreation::NewOnly ? O_EXCL : 0;
    const int fd =
        retryOnInterrupt([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | exclusive | O_CLOEXEC, 0666); });
    if (fd < 0) {
        opening.systemError = errno;
        return opening;
    }
    FileHandle output(fd, path);
    struct stat& status = opening.status;
    if (::fstat(fd, &status) != 0) {
        opening.systemError = errno;
        return opening;
    }
    opening.sameAsInput = guard.inputSameAs(status);
    opening.sameAsWritten = written ? written->inputStillSameAs(status) : nullptr;
    // Returned before truncating, so an input is never emptied; the caller reads the match from
    // `opening`, and `handle` stays as it was.
    if (opening.sameAsInput || opening.sameAsWritten)
        return opening;
    // Devices such as /dev/null cannot be truncated and need not be.
    if (S_ISREG(status.st_mode) && status.st_size > 0 && retryOnInterrupt([&] { return ::ftruncate(fd, 0); }) != 0) {
        opening.systemError = errno;
        return opening;
    }
    handle = std::move(output);
    return opening;
}

int openSource(const std::string& path, FileHandle& source, InputGuard& guard, std::int64_t& size) {
    if (const int error = openForReading(path, source); error != 0)
        return error;
    struct stat status {};
    if (::fstat(source.fd(), &status) != 0)
        return errno;
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    guard.addInput(path, status);
    size = status.st_size;
    return 0;
}

int adoptSource(int fd, const std::string& label, FileHandle& source, InputGuard& guard,
                std::optional<std::int64_t>& size) {
    // A copy of our own, so that closing the source leaves the caller's descriptor open.
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return errno;
    source = FileHandle(copy, label);
    struct stat status {};
    if (::fstat(copy, &status) != 0)
        return errno;
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    guard.addInput(label, status);
    size.reset();
    // The size counts from the descriptor's current offset: st_size 100 at offset 30 gives 70, and
    // an offset past the end gives 0; a pipe or terminal has no size.
    if (S_ISREG(status.st_mode)) {
        const off_t offset = ::lseek(copy, 0, SEEK_CUR);
        if (offset < 0)
            return errno;
        size = std::max<std::int64_t>(0, status.st_size - offset);
    }
    return 0;
}
