/*
 * Tells the files an operation reads apart by device and inode, so that an output can be matched
 * against them whatever path names it. openSource opens an input, refuses a folder and records the
 * input in a guard. openOutput then opens an output without truncating it and compares it with
 * that guard and, optionally, with a second guard of files already written. Only when it matches
 * neither does it truncate the output and hand the handle over, so inputs must be added before
 * outputs are opened.
 */
#include "engine/InputGuard.h"

#include "engine/InterruptRetry.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void InputGuard::addInput(const std::string& path, const struct stat& status) {
    m_inputs.push_back({status.st_dev, status.st_ino, path});
}

// Two paths, hard links among them, name the same file exactly when their device and inode are
// equal; the result points at the recorded path.
const std::string* InputGuard::inputSameAs(const struct stat& status) const {
    for (const Input& input : m_inputs) {
        if (input.device == status.st_dev && input.inode == status.st_ino)
            return &input.path;
    }
    return nullptr;
}

const std::string* InputGuard::inputSameAs(const std::string& path) const {
    struct stat status {};
    // A path that cannot be stat'ed, such as a missing file, matches no input.
    if (::stat(path.c_str(), &status) != 0)
        return nullptr;
    return inputSameAs(status);
}

OutputOpening openOutput(const std::string& path, const InputGuard& guard, FileHandle& handle,
                         const InputGuard* written) {
    OutputOpening opening;
    // No O_TRUNC here: an output that is one of the inputs must be found before any of its bytes
    // are lost, so truncating waits until after the checks.
    const int fd = retryOnInterrupt([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666); });
    if (fd < 0) {
        opening.systemError = errno;
        return opening;
    }
    FileHandle output(fd, path);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        opening.systemError = errno;
        return opening;
    }
    // A match returns with `handle` unassigned and no systemError; the caller tells this case
    // apart by the two pointers.
    opening.sameAsInput = guard.inputSameAs(status);
    opening.sameAsWritten = written ? written->inputSameAs(status) : nullptr;
    if (opening.sameAsInput || opening.sameAsWritten)
        return opening;
    // Devices such as /dev/null cannot be truncated and need not be.
    if (S_ISREG(status.st_mode) && status.st_size > 0 && retryOnInterrupt([&] { return ::ftruncate(fd, 0); }) != 0) {
        opening.systemError = errno;
        return opening;
    }
    // `handle` is assigned only here, once every check has passed.
    handle = std::move(output);
    return opening;
}

int openSource(const std::string& path, FileHandle& source, InputGuard& guard, std::int64_t& size) {
    if (const int error = openForReading(path, source); error != 0)
        return error;
    struct stat status {};
    if (::fstat(source.fd(), &status) != 0)
        return errno;
    // A folder is refused with EISDIR and is never recorded as an input.
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    guard.addInput(path, status);
    // The size comes from fstat on the open descriptor, so it is the size of the file actually
    // opened.
    size = status.st_size;
    return 0;
}
