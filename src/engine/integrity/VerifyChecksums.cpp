#include "engine/integrity/VerifyChecksums.h"

#include "engine/integrity/ChecksumFormat.h"
#include "engine/integrity/CsvSets.h"
#include "engine/integrity/StreamHash.h"
#include "engine/io/Buffers.h"
#include "engine/io/FileHandle.h"
#include "engine/io/PathNames.h"
#include "engine/io/RegularFile.h"
#include "engine/naming/CsvPartNames.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// Hashes the files, one after the other as one file, into `check`; false when the host asked to
// stop. A file missing among several is a read error: the bytes read as one would be short.
bool checkFiles(const std::vector<std::string>& paths, const Expected& expected, char* buffer, OperationHost& host,
                FileCheck& check) {
    StreamHash hash(expected.kind);
    std::int64_t length = 0;
    for (const std::string& path : paths) {
        // Only a regular file is what a checksum line describes: a device or FIFO under a listed
        // name would be read without end, or wait for a writer.
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
            check.state = FileCheck::State::Unreadable;
            check.systemError = notRegularFileError(status.st_mode);
            check.unreadablePath = paths.size() == 1 ? std::string() : path;
            return true;
        }
        FileHandle file;
        // Opening a FIFO put there since waits for its writer; a signal that stops us ends the wait.
        int error = openForReading(path, file);
        while (error == EINTR && !host.stopRequested())
            error = openForReading(path, file);
        if (error == EINTR)
            return false;
        if (error != 0) {
            check.state =
                error == ENOENT && paths.size() == 1 ? FileCheck::State::Missing : FileCheck::State::Unreadable;
            check.systemError = check.state == FileCheck::State::Missing ? 0 : error;
            check.unreadablePath = paths.size() == 1 ? std::string() : path;
            return true;
        }
        for (;;) {
            const ssize_t got = ::read(file.fd(), buffer, ChunkSize);
            if (got < 0 && errno == EINTR) {
                if (host.stopRequested())
                    return false;
                continue;
            }
            if (got < 0) {
                check.state = FileCheck::State::Unreadable;
                check.systemError = errno;
                check.unreadablePath = paths.size() == 1 ? std::string() : path;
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
    // A part the checksum file does not name: it describes another set than the folder holds.
    if (std::any_of(checks.begin(), checks.end(),
                    [](const FileCheck& check) { return check.state == FileCheck::State::NotNamed; }))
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
    // A CSV split's part stands for its set when the set's checksum file lists it.
    if (csvOriginalNameOf(fileNameOf(file))) {
        const CsvSetLookup csv = csvSetOf(file);
        if (csv.set)
            return csv.set->checksumPath;
        lookError = csv.systemError;
        if (lookError != 0)
            return file;
    }
    // A checksum file under another name ("SHA256SUMS") is given itself.
    if (existsAsFile(file, lookError))
        return file;
    return checksumFilePath(file);
}

namespace {

// The name of a file in the plan's folder as the reports show it.
std::string nameInFolder(const VerifyPlan& plan, const std::string& path) {
    return path.starts_with(plan.folder) ? path.substr(plan.folder.size()) : path;
}

bool isMissing(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

// The parts of the set in the checksum file's folder, held against what the file names: those it
// does not name, the gaps, and for a file naming only the original the parts to read as it.
void lookAtTheFoldersParts(VerifyPlan& plan, const std::string& runName, const std::string& given) {
    const std::string setName = runName.empty() ? plan.originalName : runName;
    if (setName.empty())
        return;
    const FolderParts found = partsInFolder(plan.folder + setName);
    if (found.systemError != 0) {
        plan.systemError = found.systemError;
        plan.failedPath = found.failedPath;
        return;
    }
    if (runName.empty()) {
        const bool partGiven = !given.empty() && !hasChecksumSuffix(given) && partNumberOf(fileNameOf(given));
        if (found.parts.empty() || !(partGiven || isMissing(plan.folder + plan.originalName)))
            return;
        for (const RecognisedPart& part : found.parts) {
            plan.partsOfOriginal.push_back(nameInFolder(plan, part.path));
            plan.totalBytes += part.size;
        }
        plan.gaps = partGaps(found.parts);
        return;
    }
    // Compared as text: both are names in the checksum file's folder.
    std::set<std::string> named;
    std::vector<RecognisedPart> parts = found.parts;
    for (const ChecksumEntry& entry : *plan.reading.entries) {
        const std::string path = plan.folder + entry.fileName;
        named.insert(lexicalPath(path));
        if (const std::optional<std::int64_t> number = partNumberOf(fileNameOf(entry.fileName));
            number && lexicalPath(partSetPath(path)) == lexicalPath(plan.folder + setName))
            parts.push_back({path, *number, {}, 0});
    }
    for (const RecognisedPart& part : found.parts) {
        if (!named.contains(lexicalPath(part.path)))
            plan.partsNotNamed.push_back(nameInFolder(plan, part.path));
    }
    for (RecognisedPart& part : parts)
        part.setPath = setName;
    plan.gaps = partGaps(parts);
}

} // namespace

VerifyPlan planVerify(const std::string& checksumPath, const std::string& given) {
    VerifyPlan plan;
    plan.reading = readChecksumFile(checksumPath);
    const std::size_t slash = checksumPath.rfind('/');
    plan.folder = slash == std::string::npos ? std::string() : checksumPath.substr(0, slash + 1);
    if (!plan.reading.entries)
        return plan;
    // A CSV split's set names its parts by the checksum file alone; other files in the folder are
    // none of its business.
    const CsvSetLookup csv = csvSetListedIn(checksumPath);
    if (csv.systemError != 0) {
        plan.systemError = csv.systemError;
        plan.failedPath = checksumPath;
    }
    if (csv.set) {
        plan.originalName = csv.set->original.fileName;
    } else {
        const std::string runName = runNameAmong(*plan.reading.entries);
        plan.originalName = originalNameAmong(*plan.reading.entries, runName);
        lookAtTheFoldersParts(plan, runName, given);
    }
    for (const ChecksumEntry& entry : *plan.reading.entries) {
        struct stat status {};
        const bool readAsParts = !plan.partsOfOriginal.empty() && entry.fileName == plan.originalName;
        if (!readAsParts && ::stat((plan.folder + entry.fileName).c_str(), &status) == 0 && S_ISREG(status.st_mode))
            plan.totalBytes += status.st_size;
    }
    return plan;
}

VerifyResult verifyChecksums(const VerifyPlan& plan, OperationHost& host) {
    VerifyResult result;
    host.byteCounter().store(0);
    const PageBuffer buffer = pageAlignedBuffer(ChunkSize);
    if (!buffer) {
        result.outcome = OperationOutcome::Failed;
        result.error = {OperationError::Kind::System, plan.folder, {}, ENOMEM};
        return result;
    }
    for (const ChecksumEntry& entry : *plan.reading.entries) {
        // A list of many missing files reads nothing between which a stop would be seen.
        if (host.stopRequested()) {
            result.outcome = OperationOutcome::Stopped;
            return result;
        }
        FileCheck check;
        check.fileName = entry.fileName;
        check.isOriginal = !plan.originalName.empty() && entry.fileName == plan.originalName;
        host.currentFile(entry.fileName);
        const Expected expected{entry.hexDigest, plan.reading.kind,
                                check.isOriginal ? plan.reading.wholeSize : std::nullopt};
        std::vector<std::string> paths{plan.folder + entry.fileName};
        check.joinedFromParts = check.isOriginal && !plan.partsOfOriginal.empty();
        if (check.joinedFromParts) {
            paths.clear();
            for (const std::string& part : plan.partsOfOriginal)
                paths.push_back(plan.folder + part);
        }
        // Parts with a gap do not join into the original: nothing to read.
        if (check.joinedFromParts && !plan.gaps.empty()) {
            result.checks.push_back(std::move(check));
            continue;
        }
        if (!checkFiles(paths, expected, buffer.get(), host, check)) {
            result.outcome = OperationOutcome::Stopped;
            return result;
        }
        result.checks.push_back(std::move(check));
    }
    // What the folder adds: the missing part numbers, and parts the file does not name.
    for (const PartGap& gap : plan.gaps)
        result.checks.push_back({gapListText({gap}), false, FileCheck::State::Missing, 0, false, {}});
    for (const std::string& part : plan.partsNotNamed)
        result.checks.push_back({part, false, FileCheck::State::NotNamed, 0, false, {}});
    result.confirmed = confirmedBy(result.checks);
    return result;
}
