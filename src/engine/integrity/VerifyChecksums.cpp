#include "engine/integrity/VerifyChecksums.h"

#include "engine/integrity/ChecksumFormat.h"
#include "engine/integrity/StreamHash.h"
#include "engine/io/FileHandle.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t ReadSize = std::size_t{1} << 20;

// Whether `path` is there and no folder; a look that fails for another reason than absence sets
// `lookError` (once) and counts as there.
bool existsAsFile(const std::string& path, int& lookError) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return false;
        if (lookError == 0)
            lookError = errno;
        return true;
    }
    return !S_ISDIR(status.st_mode);
}

struct FreeBuffer {
    void operator()(char* buffer) const { std::free(buffer); }
};

// The first checksum file named after `owner` that is there (ours first); std::nullopt when none
// is, or when a look failed (lookError set, `failedPath` that file).
std::optional<std::string> checksumFileOf(const std::string& owner, int& lookError, std::string& failedPath) {
    for (const ChecksumFormat format : checksumFormatsByPreference()) {
        const std::string path = owner + std::string(checksumSuffix(format));
        const bool there = existsAsFile(path, lookError);
        if (lookError != 0) {
            failedPath = path;
            return std::nullopt;
        }
        if (there)
            return path;
    }
    return std::nullopt;
}

// What a file is checked against: a digest, and the size when the checksum file gives it.
struct Expected {
    const std::string& digest;
    DigestKind kind;
    std::optional<std::int64_t> size;
};

// Hashes the file into `check`; false when the host asked to stop.
bool checkFile(const std::string& path, const Expected& expected, char* buffer, OperationHost& host, FileCheck& check) {
    FileHandle file;
    if (const int error = openForReading(path, file); error != 0) {
        check.state = error == ENOENT ? FileCheck::State::Missing : FileCheck::State::Unreadable;
        check.systemError = error == ENOENT ? 0 : error;
        return true;
    }
    StreamHash hash(expected.kind);
    std::int64_t length = 0;
    for (;;) {
        const ssize_t got = ::read(file.fd(), buffer, ReadSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            check.state = FileCheck::State::Unreadable;
            check.systemError = errno;
            return true;
        }
        if (got == 0)
            break;
        hash.update(buffer, static_cast<std::size_t>(got));
        length += got;
        host.byteCounter().fetch_add(got, std::memory_order_relaxed);
        if (host.stopRequested())
            return false;
    }
    const bool matches = hash.hexDigest() == expected.digest && (!expected.size || *expected.size == length);
    check.state = matches ? FileCheck::State::Ok : FileCheck::State::Failed;
    return true;
}

// A file that is there and fails (or cannot be read) is never outweighed by others that match.
bool confirmedBy(const std::vector<FileCheck>& checks) {
    const bool anyFailure = std::any_of(checks.begin(), checks.end(), [](const FileCheck& check) {
        return check.state == FileCheck::State::Failed || check.state == FileCheck::State::Unreadable;
    });
    if (anyFailure)
        return false;
    bool anyPart = false;
    bool partsOk = true;
    bool originalOk = false;
    for (const FileCheck& check : checks) {
        const bool ok = check.state == FileCheck::State::Ok;
        if (check.isOriginal) {
            originalOk = originalOk || ok;
        } else {
            anyPart = true;
            partsOk = partsOk && ok;
        }
    }
    return (anyPart && partsOk) || originalOk;
}

} // namespace

std::string checksumFileToVerify(const std::string& file, int& lookError) {
    lookError = 0;
    if (hasChecksumSuffix(file))
        return file;
    std::string failedPath;
    if (std::optional<std::string> own = checksumFileOf(file, lookError, failedPath))
        return *own;
    if (lookError != 0)
        return failedPath;
    if (const std::optional<std::int64_t> number = partNumberOf(fileNameOf(file))) {
        const std::string setPath = file.substr(0, file.size() - PartExtension(*number).size());
        if (std::optional<std::string> set = checksumFileOf(setPath, lookError, failedPath))
            return *set;
        return lookError != 0 ? failedPath : checksumFilePath(setPath);
    }
    // A checksum file under another name ("SHA256SUMS") is given itself.
    if (existsAsFile(file, lookError))
        return file;
    return checksumFilePath(file);
}

VerifyPlan planVerify(const std::string& checksumPath) {
    VerifyPlan plan;
    plan.reading = readChecksumFile(checksumPath);
    const std::size_t slash = checksumPath.rfind('/');
    plan.folder = slash == std::string::npos ? std::string() : checksumPath.substr(0, slash + 1);
    if (plan.reading.entries) {
        plan.originalName = originalNameAmong(*plan.reading.entries, runNameAmong(*plan.reading.entries));
        for (const ChecksumEntry& entry : *plan.reading.entries) {
            struct stat status {};
            if (::stat((plan.folder + entry.fileName).c_str(), &status) == 0 && S_ISREG(status.st_mode))
                plan.totalBytes += status.st_size;
        }
    }
    return plan;
}

VerifyResult verifyChecksums(const VerifyPlan& plan, OperationHost& host) {
    VerifyResult result;
    host.byteCounter().store(0);
    const std::unique_ptr<char, FreeBuffer> buffer(static_cast<char*>(std::aligned_alloc(4096, ReadSize)));
    if (!buffer) {
        result.outcome = OperationOutcome::Failed;
        result.error = {OperationError::Kind::System, plan.folder, {}, ENOMEM};
        return result;
    }
    for (const ChecksumEntry& entry : *plan.reading.entries) {
        FileCheck check;
        check.fileName = entry.fileName;
        check.isOriginal = !plan.originalName.empty() && entry.fileName == plan.originalName;
        host.currentFile(entry.fileName);
        const Expected expected{entry.hexDigest, plan.reading.kind,
                                check.isOriginal ? plan.reading.wholeSize : std::nullopt};
        if (!checkFile(plan.folder + entry.fileName, expected, buffer.get(), host, check)) {
            result.outcome = OperationOutcome::Stopped;
            return result;
        }
        result.checks.push_back(std::move(check));
    }
    result.confirmed = confirmedBy(result.checks);
    return result;
}
