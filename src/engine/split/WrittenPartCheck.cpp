/*
 * Reads each written part back from the drive and compares its SHA-256 with the digest PartDigests
 * recorded for the same position. digestFromDrive opens the part without following a symbolic
 * link, flushes it and drops its cached pages, then hashes it chunk by chunk. checkWrittenParts
 * goes through the parts in order and ends at the first one that lacks a digest, is stopped, fails
 * to read or differs, filling `result` to match.
 */
#include "engine/split/WrittenPartCheck.h"

#include "engine/integrity/PartDigests.h"
#include "engine/integrity/StreamHash.h"
#include "engine/io/Buffers.h"
#include "engine/io/FileHandle.h"
#include "engine/io/InterruptRetry.h"
#include "engine/operation/OperationErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// Only Failed sets the caller's `error`; Stopped and Done leave it untouched.
enum class ReadBack { Done, Stopped, Failed };

// The SHA-256 of the file as the drive holds it. `error` is set on Failed.
ReadBack digestFromDrive(const std::string& path, OperationHost& host, std::string& digest, int& error) {
    const int fd = retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); });
    if (fd < 0) {
        error = errno;
        return ReadBack::Failed;
    }
    FileHandle file(fd, path);
    // Dirty pages cannot be dropped: written out first, then the clean ones are let go.
    if (retryOnInterrupt([&] { return ::fdatasync(fd); }) != 0) {
        error = errno;
        return ReadBack::Failed;
    }
    // posix_fadvise returns its error number rather than setting errno; offset 0 with length 0
    // covers the whole file.
    if (const int adviceError = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED); adviceError != 0) {
        error = adviceError;
        return ReadBack::Failed;
    }
    const std::unique_ptr<char[]> buffer(new char[ChunkSize]);
    StreamHash hash(DigestKind::Sha256);
    for (;;) {
        if (host.stopRequested())
            return ReadBack::Stopped;
        // EINTR is handled here rather than retried in place, so every retry passes the stop check
        // again.
        const ssize_t got = ::read(fd, buffer.get(), ChunkSize);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return ReadBack::Failed;
        }
        if (got == 0)
            break;
        hash.update(buffer.get(), static_cast<std::size_t>(got));
    }
    // A close error fails the part even after every byte was hashed.
    if (const int closeError = file.close(); closeError != 0) {
        error = closeError;
        return ReadBack::Failed;
    }
    digest = hash.hexDigest();
    return ReadBack::Done;
}

} // namespace

bool checkWrittenParts(const std::string& folder, const std::vector<std::string>& partNames, PartDigests& digests,
                       OperationHost& host, OperationResult& result) {
    for (std::size_t index = 0; index < partNames.size(); ++index) {
        const std::string path = folder + partNames[index];
        // Digests are found by position: partNames[index] must be the part written as digest
        // number index. A missing digest ends the check with ENOMEM before the part is opened.
        const std::optional<std::string> written = digests.partDigest(index);
        if (!written) {
            failWith(result, path, ENOMEM);
            return false;
        }
        host.currentFile(partNames[index]);
        std::string read;
        int error = 0;
        switch (digestFromDrive(path, host, read, error)) {
        case ReadBack::Stopped:
            result.outcome = OperationOutcome::Stopped;
            return false;
        case ReadBack::Failed:
            failReading(result, path, error);
            return false;
        case ReadBack::Done:
            break;
        }
        // Both sides are hex texts compared byte for byte, so the recorded digest must be in the
        // form hexDigest gives.
        if (read != *written) {
            result.outcome = OperationOutcome::Failed;
            result.error = {OperationError::Kind::WrittenPartDiffers, path, {}, 0};
            return false;
        }
    }
    // Also true for an empty list, since nothing was checked.
    return true;
}
