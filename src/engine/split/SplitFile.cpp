#include "engine/split/SplitFile.h"

#include "engine/integrity/ChecksumFile.h"
#include "engine/integrity/PartDigests.h"
#include "engine/io/ByteRing.h"
#include "engine/io/ChunkCopier.h"
#include "engine/io/FileHandle.h"
#include "engine/io/InputGuard.h"
#include "engine/io/InterruptRetry.h"
#include "engine/naming/CsvPartNames.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"
#include "engine/operation/OperationErrors.h"
#include "engine/recovery/SplitRecovery.h"
#include "engine/split/EarlierSplitProof.h"
#include "engine/split/LineSplit.h"
#include "engine/split/PartWriter.h"
#include "engine/split/SplitFolderListing.h"
#include "engine/split/WrittenPartCheck.h"
#include "engine/split/WrittenPartsRecovery.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A CSV split repeats the header in every part, so its parts do not simply concatenate.
bool repeatsHeader(const SplitRequest& request) {
    return request.lines && request.lines->csv;
}

// The rejoin files the request writes besides the parts, as names in the folder.
std::vector<std::string> rejoinFileNames(const SplitRequest& request, const std::string& sourceName) {
    std::vector<std::string> names;
    if (request.batch && !repeatsHeader(request))
        names.push_back(rejoinBatchFileName(sourceName));
    if (request.script)
        names.push_back(rejoinScriptFileName(sourceName));
    return names;
}

// The companion files of an earlier split that this one does not write anew.
std::vector<std::string> companionsNotRewritten(const SplitRequest& request, const std::string& sourceName) {
    std::vector<std::string> names;
    if (!request.batch || repeatsHeader(request))
        names.push_back(rejoinBatchFileName(sourceName));
    if (!request.script)
        names.push_back(rejoinScriptFileName(sourceName));
    if (!request.checksums)
        names.push_back(checksumFilePath(sourceName));
    return names;
}

// An existing file the split would write that is the source itself (through a link).
std::optional<std::string> outputThatIsSource(const std::string& folder, const SplitFolderListing& listing, bool csv,
                                              std::int64_t partCount, const std::vector<std::string>& rejoinFiles,
                                              const InputGuard& guard) {
    for (const SplitFolderListing::Part& part : listing.partsNamed(csv)) {
        if (part.number <= partCount && guard.inputSameAs(folder + part.name))
            return folder + part.name;
    }
    for (const std::string& name : rejoinFiles) {
        if (listing.holds(name) && guard.inputSameAs(folder + name))
            return folder + name;
    }
    return std::nullopt;
}

// Where a split writes: its folder, the source's name and the number of parts.
struct SplitTarget {
    std::string folder;
    std::string sourceName;
    std::int64_t partCount = 0;
    std::vector<std::string> rejoinFiles;
    std::vector<std::string> recoveryFiles;
};

// Finds in the listing what an earlier split left beyond the new set; false (with `result` telling
// why) when a file could not be read.
bool surveyBeyondNewSet(const SplitRequest& request, const SplitTarget& target, const SplitFolderListing& listing,
                        const InputGuard& guard, EarlierSplitSurvey& earlier, SplitResult& result) {
    // A split that writes its own recovery set leaves an earlier one's other volumes to be passed
    // over as another set's; one that writes none must not leave them describing other bytes.
    std::vector<std::string> recoveryNotRewritten;
    if (target.recoveryFiles.empty())
        recoveryNotRewritten = listing.recoveryFiles;
    earlier = surveyEarlierSplit({target.folder, target.sourceName, target.partCount,
                                  companionsNotRewritten(request, target.sourceName), request.earlierBatchTexts,
                                  recoveryNotRewritten, repeatsHeader(request)},
                                 listing, guard);
    if (!earlier.failedPath.empty()) {
        failWith(result, earlier.failedPath, earlier.systemError);
        return false;
    }
    result.unprovenFilesLeft = earlier.unprovenParts;
    result.unprovenFilesLeft.insert(result.unprovenFilesLeft.end(), earlier.unprovenCompanions.begin(),
                                    earlier.unprovenCompanions.end());
    result.unprovenFilesLeft.insert(result.unprovenFilesLeft.end(), earlier.unprovenRecovery.begin(),
                                    earlier.unprovenRecovery.end());
    // Those of an earlier set beside a split that writes its own set are left and named.
    for (const std::string& name : listing.recoveryFiles) {
        if (!target.recoveryFiles.empty() &&
            std::find(target.recoveryFiles.begin(), target.recoveryFiles.end(), name) == target.recoveryFiles.end())
            result.unprovenFilesLeft.push_back(name);
    }
    return true;
}

// Before anything is written: lists the folder once, refuses outputs that are the source, finds
// what an earlier split left beyond the new set and asks about unproven lookalike parts where no
// checksum file is written. False ends the split, with `result` telling why.
bool lookAtFolder(const SplitRequest& request, const SplitTarget& target, const InputGuard& guard, OperationHost& host,
                  EarlierSplitSurvey& earlier, SplitResult& result) {
    SplitFolderListing listing;
    if (const int error = listSplitFolder(target.folder, target.sourceName, listing); error != 0) {
        failWith(result, target.folder, error);
        result.error.kind = OperationError::Kind::DestinationFolder;
        return false;
    }
    if (const auto clash = outputThatIsSource(target.folder, listing, repeatsHeader(request), target.partCount,
                                              target.rejoinFiles, guard)) {
        refuseAsInput(result, *clash, request.sourcePath);
        return false;
    }
    if (!surveyBeyondNewSet(request, target, listing, guard, earlier, result))
        return false;
    // A later join takes in parts by name only where they are named as ordinary parts of the new
    // set; a CSV split's parts are joined as their checksum file lists them.
    std::vector<std::string> paths;
    if (!request.checksums && !repeatsHeader(request)) {
        for (const std::string& name : earlier.unprovenParts) {
            if (!csvPartNumberOf(name, target.sourceName))
                paths.push_back(target.folder + name);
        }
    }
    for (const std::string& name : earlier.unprovenRecovery)
        paths.push_back(target.folder + name);
    if (paths.empty())
        return true;
    if (!host.confirmUnprovenPartsLeft(paths)) {
        result.outcome = OperationOutcome::Declined;
        return false;
    }
    return true;
}

// An earlier set's proven recovery files describe the parts about to be overwritten: they go
// before any is, so that a split that fails on its way leaves none describing other bytes.
bool removeEarlierRecoveryFiles(const std::string& folder, EarlierSplitSurvey& earlier, SplitResult& result) {
    const auto recoveryFile = [](const ProvenFile& file) { return file.name.ends_with(".par2"); };
    std::vector<ProvenFile> recovery;
    std::copy_if(earlier.proven.begin(), earlier.proven.end(), std::back_inserter(recovery), recoveryFile);
    std::erase_if(earlier.proven, recoveryFile);
    const EarlierSplitRemoval removal = removeProvenFiles(folder, recovery);
    result.earlierFilesRemoved = removal.removed;
    result.unprovenFilesLeft.insert(result.unprovenFilesLeft.end(), removal.changed.begin(), removal.changed.end());
    if (removal.failedPath.empty())
        return true;
    failWith(result, removal.failedPath, removal.systemError);
    return false;
}

// Once a source of unknown size has been copied, its number of parts is known: the folder is
// looked at again for what an earlier split left beyond them.
bool lookAgainAfterCopy(const SplitRequest& request, const SplitTarget& target, const InputGuard& guard,
                        EarlierSplitSurvey& earlier, SplitResult& result) {
    SplitFolderListing listing;
    if (const int error = listSplitFolder(target.folder, target.sourceName, listing); error != 0) {
        failWith(result, target.folder, error);
        return false;
    }
    return surveyBeyondNewSet(request, target, listing, guard, earlier, result);
}

// Opens the source, or takes the descriptor the request hands over; `size` stays empty for a pipe.
int openTheSource(const SplitRequest& request, FileHandle& source, InputGuard& guard,
                  std::optional<std::int64_t>& size) {
    if (request.sourceDescriptor)
        return adoptSource(*request.sourceDescriptor, request.sourcePath, source, guard, size);
    std::int64_t fileSize = 0;
    const int error = openSource(request.sourcePath, source, guard, fileSize);
    size = fileSize;
    return error;
}

// The first byte of a source of unknown size, read before anything is written; nothing at its end.
// Returns 0 or the errno.
int readFirstByte(const FileHandle& source, OperationHost& host, std::optional<char>& byte) {
    char read = 0;
    for (;;) {
        const ssize_t got = ::read(source.fd(), &read, 1);
        if (got > 0)
            byte = read;
        if (got >= 0)
            return 0;
        if (errno != EINTR || host.stopRequested())
            return errno;
    }
}

// Lets whoever may read the script run it too: 0 or the errno.
[[nodiscard]] int allowExecution(int fd) {
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return errno;
    const mode_t mode = (info.st_mode & 07777) | ((info.st_mode & 0444) >> 2);
    return retryOnInterrupt([&] { return ::fchmod(fd, mode); }) == 0 ? 0 : errno;
}

// Writes a rejoin file; false (with `result` telling why) takes the split's error path.
bool writeRejoinFile(const std::string& path, const std::string& bytes, bool executable, const InputGuard& guard,
                     SplitResult& result) {
    FileHandle file;
    const OutputOpening opening = openOutput(path, guard, file);
    if (opening.sameAsInput) {
        refuseAsInput(result, path, *opening.sameAsInput);
        return false;
    }
    int error = opening.systemError;
    if (error == 0)
        error = writeAll(file.fd(), bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Not being executable is told, not failed: the script runs as "sh NAME.sh" all the same, and
    // a FAT stick refuses modes on every file.
    if (error == 0 && executable) {
        if (const int modeError = allowExecution(file.fd()); modeError != 0)
            result.scriptModeFailure = {OperationError::Kind::System, path, {}, modeError};
    }
    const int closeError = file.close();
    if (error == 0)
        error = closeError;
    if (error != 0) {
        failWith(result, path, error);
        return false;
    }
    return true;
}

bool writeBatch(const std::string& folder, const std::string& sourceName, const InputGuard& guard,
                const RejoinBatchOptions& options, SplitResult& result) {
    const RejoinBatchText text = rejoinBatchText(options, result.partNames, sourceName);
    if (!text.unsafeName.empty()) {
        result.batch = {RejoinBatchResult::Status::UnsafeName, text.unsafeName, text.unsafeReason};
        return true;
    }
    if (!writeRejoinFile(folder + rejoinBatchFileName(sourceName), text.bytes, false, guard, result))
        return false;
    result.batch.status = RejoinBatchResult::Status::Written;
    return true;
}

// The lanes of the ring the parts pass through: their digests, and the recovery set's work.
std::vector<ByteRing::Lane> ringLanes(std::optional<PartDigests>& digests, RecoverySetWriter* recovery) {
    std::vector<ByteRing::Lane> lanes = digests ? digests->lanes() : std::vector<ByteRing::Lane>{};
    if (recovery) {
        for (ByteRing::Lane& lane : recovery->lanes())
            lanes.push_back(std::move(lane));
    }
    return lanes;
}

void writeChecksums(const std::string& folder, const std::string& sourceName, PartDigests& digests,
                    SplitResult& result) {
    // A join of a CSV set learns here how many bytes to leave out at the start of every later part.
    const std::string comment = result.csvHeaderBytes > 0 ? csvHeaderComment(result.csvHeaderBytes) : std::string();
    const std::string path = checksumFilePath(folder + sourceName);
    const std::optional<PartDigests::Digests> done = digests.finish();
    if (!done || done->parts.size() != result.partNames.size()) {
        failWith(result, path, ENOMEM);
        return;
    }
    std::vector<ChecksumEntry> entries;
    for (std::size_t i = 0; i < result.partNames.size(); ++i)
        entries.push_back({done->parts[i], result.partNames[i]});
    entries.push_back({done->whole, sourceName});
    if (const int error = writeChecksumFile(path, entries, comment); error != 0) {
        failWith(result, path, error);
        return;
    }
    result.checksumFileWritten = true;
}

// The recovery files a set made after the copy is sure to have, asked about before the copy: the
// index, and the volumes of a set of one slice per part.
std::vector<std::string> namesKnownBeforeCopy(const std::string& sourceName, const RecoveryAmount& amount) {
    if (amount.percent > 0)
        return {RecoveryPackets::indexFileName(sourceName)};
    return splitRecoveryFileNames(sourceName, amount.parts);
}

// The recovery set over the parts just written, from the parts themselves. False ends the split,
// with `result` telling why.
bool writeRecoveryOverParts(const std::string& folder, const std::string& sourceName, const RecoveryAmount& amount,
                            PartWriter& writer, OperationHost& host, SplitResult& result) {
    const std::vector<FileIdentity>& closed = writer.closedParts();
    if (closed.size() != result.partNames.size()) {
        failWith(result, folder + result.partNames.back(), EIO);
        return false;
    }
    std::vector<WrittenPart> parts;
    for (std::size_t i = 0; i < closed.size(); ++i)
        parts.push_back({result.partNames[i], closed[i]});
    WrittenPartsRecovery recovery(folder, sourceName, std::move(parts), amount);
    if (!recovery.plan(result))
        return false;
    const std::vector<std::string> names = recovery.fileNames();
    for (const std::string& name : names) {
        if (!writer.mayOverwrite(folder + name, result))
            return false;
    }
    if (!recovery.write(host, result))
        return false;
    result.recoveryFilesWritten = names;
    return true;
}

} // namespace

SplitResult splitFile(const SplitRequest& request, OperationHost& host) {
    SplitResult result;
    if (request.partSize < 1) {
        refuseRequest(result);
        return result;
    }
    FileHandle source;
    InputGuard guard;
    std::optional<std::int64_t> sourceSize;
    if (const int error = openTheSource(request, source, guard, sourceSize); error != 0) {
        failReading(result, request.sourcePath, error);
        return result;
    }
    // Only a read tells whether a pipe holds anything; its byte goes into the first part.
    std::optional<char> firstByte;
    if (!sourceSize) {
        if (const int error = readFirstByte(source, host, firstByte); error != 0) {
            failReading(result, request.sourcePath, error);
            return result;
        }
        if (!firstByte) {
            refuseRequest(result);
            result.emptySource = true;
            return result;
        }
    }

    // Parts at line ends: their number shows only at the end, as a pipe's does.
    std::optional<LineSplit> lines;
    if (request.lines) {
        if (!lines.emplace(*request.lines, request.partSize, source, host).prepare(firstByte, sourceSize, result))
            return result;
        firstByte.reset();
    }
    const bool countKnown = sourceSize && !lines;

    const std::string folder = withTrailingSlash(request.destinationFolder);
    const std::string sourceName = request.originalName.empty() ? fileNameOf(request.sourcePath) : request.originalName;
    const std::int64_t partCount = countKnown ? *sourceSize / request.partSize + 1 : 1;
    const std::vector<std::string> rejoinFiles = rejoinFileNames(request, sourceName);
    const RecoveryAmount recoveryAmount{request.recoveryParts, request.recoveryPercent};
    // Parts whose lengths show only as they are written get their recovery set once they are.
    const bool recoveryAfterCopy = recoveryAmount.any() && !countKnown;
    std::unique_ptr<RecoverySetWriter> recovery;
    if (recoveryAmount.any() && !recoveryAfterCopy) {
        const int error =
            planSplitRecovery(source, *sourceSize, request.partSize, folder, sourceName, recoveryAmount, recovery);
        if (error == ERANGE) {
            refuseRequest(result);
            return result;
        }
        if (error != 0) {
            failReading(result, request.sourcePath, error);
            return result;
        }
    }
    // A set made after the copy is surveyed by the names it is sure to have, as another set by all of its.
    const std::vector<std::string> recoveryFiles = recovery ? recovery->fileNames()
                                                   : recoveryAfterCopy
                                                       ? namesKnownBeforeCopy(sourceName, recoveryAmount)
                                                       : std::vector<std::string>{};
    EarlierSplitSurvey earlier;
    if (!lookAtFolder(request, {folder, sourceName, partCount, rejoinFiles, recoveryFiles}, guard, host, earlier,
                      result) ||
        !removeEarlierRecoveryFiles(folder, earlier, result))
        return result;

    host.byteCounter().store(0);
    PartWriter writer(source, guard, host);
    if (firstByte)
        writer.pushBack(*firstByte);
    if (request.askBeforeReplacingRejoinFiles) {
        for (const std::string& name : rejoinFiles) {
            if (!writer.mayOverwrite(folder + name, result))
                return result;
        }
    }
    std::optional<PartDigests> digests;
    if (request.checksums && !writer.mayOverwrite(checksumFilePath(folder + sourceName), result))
        return result;
    if (request.checksums || request.verifyWritten)
        digests.emplace();
    for (const std::string& name : recoveryFiles) {
        if (!writer.mayOverwrite(folder + name, result))
            return result;
    }
    if (recovery) {
        if (const int error = recovery->begin(); error != 0) {
            failWith(result, recovery->failedPath(), error);
            return result;
        }
    }
    // After what its lanes work on, so that they end first.
    std::optional<ByteRing> ring;
    if (digests || recovery)
        writer.setRing(&ring.emplace(ringLanes(digests, recovery.get())));
    if (lines) {
        const bool csv = request.lines->csv;
        const auto partName = [&](std::int64_t number) {
            return csv ? csvPartName(sourceName, number) : sourceName + PartExtension(number);
        };
        if (!lines->writeParts(writer, folder, partName, result))
            return result;
        if (csv)
            result.csvHeaderBytes = lines->headerBytes();
    }
    bool reachedEnd = lines.has_value();
    for (std::int64_t number = 1; !reachedEnd; ++number) {
        const std::string name = sourceName + PartExtension(number);
        if (!writer.create(folder + name, result))
            return result;
        result.partNames.push_back(name);
        host.currentFile(name);
        if (!writer.fill(request.partSize, result, reachedEnd))
            return result;
    }
    if (const int error = source.close(); error != 0) {
        failReading(result, request.sourcePath, error);
        return result;
    }
    if (ring) {
        if (const LaneFailure failure = ring->finish(); failure.error != 0) {
            failInRing(result, failure, request.sourcePath);
            return result;
        }
    }
    // Read back after the last part, so that a drive that wraps around past its real size shows
    // in the earlier parts it overwrote.
    if (request.verifyWritten && !checkWrittenParts(folder, result.partNames, *digests, host, result))
        return result;
    if (!countKnown && !lookAgainAfterCopy(request,
                                           {folder, sourceName, static_cast<std::int64_t>(result.partNames.size()),
                                            rejoinFiles, recoveryFiles},
                                           guard, earlier, result))
        return result;
    // The earlier set's files go before the new checksum file replaces the one that proves them, so
    // that a split that fails from here on can be repeated and still find that proof.
    const EarlierSplitRemoval removal = removeProvenFiles(folder, earlier.proven);
    result.earlierFilesRemoved.insert(result.earlierFilesRemoved.end(), removal.removed.begin(), removal.removed.end());
    result.unprovenFilesLeft.insert(result.unprovenFilesLeft.end(), removal.changed.begin(), removal.changed.end());
    if (!removal.failedPath.empty()) {
        failWith(result, removal.failedPath, removal.systemError);
        return result;
    }
    if (request.checksums) {
        writeChecksums(folder, sourceName, *digests, result);
        if (result.outcome != OperationOutcome::Completed)
            return result;
    }
    if (recovery) {
        // Fine slices are summed from the source read again here: the status line says so.
        host.currentFile(recoveryFiles.front());
        if (!finishRecoverySet(*recovery, host, result))
            return result;
        result.recoveryFilesWritten = recoveryFiles;
    }
    if (recoveryAfterCopy && !writeRecoveryOverParts(folder, sourceName, recoveryAmount, writer, host, result))
        return result;
    // cmd cannot leave out the repeated headers without changing bytes: a CSV set has no batch file.
    if (request.batch && !repeatsHeader(request) && !writeBatch(folder, sourceName, guard, *request.batch, result))
        return result;
    if (request.script) {
        RejoinScriptOptions script = *request.script;
        script.repeatedHeaderBytes = result.csvHeaderBytes;
        // A script run later repairs with them first.
        script.recoveryFiles = script.recoveryFiles || !result.recoveryFilesWritten.empty();
        writeRejoinFile(folder + rejoinScriptFileName(sourceName),
                        rejoinShellScript(script, result.partNames, sourceName), true, guard, result);
    }
    return result;
}
