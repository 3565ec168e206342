#include "engine/join/CsvSetDeletion.h"

#include "engine/integrity/WholeFileHash.h"
#include "engine/io/FolderFile.h"
#include "engine/io/PathNames.h"
#include "engine/join/PartDeleter.h"
#include "engine/operation/OperationErrors.h"

#include <cerrno>
#include <optional>

namespace {

// The journal goes once no part it records as deleted is still there by an error.
void removeJournalUnlessPartsLeft(PartDeleter& deleter, JoinResult& result) {
    if (PartDeleter::anyLeftByError(result)) {
        result.deletion.journalKept = true;
        return;
    }
    if (const int error = deleter.removeJournal(); error != 0 && error != ENOENT)
        failWith(result, deleter.journalPath(), error);
}

// The SHA-256 of the file at `path`: 0 or the errno.
int digestOf(const std::string& path, std::string& digest) {
    FileHandle file;
    if (const int error = openForReading(path, file); error != 0)
        return error;
    return hashAll(file, digest);
}

} // namespace

void deleteJoinedCsvParts(const CsvSet& set, const std::vector<struct stat>& opened, const FileHandle& output,
                          const std::string& outputPath, JoinResult& result) {
    struct stat outputStatus {};
    if (::fstat(output.fd(), &outputStatus) != 0) {
        failWith(result, outputPath, errno);
        return;
    }
    const std::vector<std::string> paths = csvPartPaths(set);
    PartDeleter deleter(joinJournalPath(outputPath));
    // Each part's range is where its bytes begin in the output and how far its records reach; the
    // repeated header makes a later part longer than its range.
    std::int64_t outputEnd = 0;
    for (std::size_t index = 0; index < paths.size(); ++index) {
        const std::int64_t start = outputEnd;
        outputEnd += opened[index].st_size - (index == 0 ? 0 : set.headerBytes);
        deleter.add({index, paths[index], opened[index], start, outputEnd});
    }
    const auto journalContent = [&] { return newJoinJournal(outputStatus, paths, opened); };
    if (deleter.deletePending(output, journalContent, result, outputStatus.st_size))
        removeJournalUnlessPartsLeft(deleter, result);
}

void finishCsvPartDeletion(const CsvSet& set, const JoinJournal& journal, const CsvJoinRequest& request,
                           JoinResult& result) {
    result.resume.alreadyComplete = true;
    if (!request.deleteParts) {
        PartDeleter::tellLeftovers(journal, result);
        result.deletion.journalKept = !result.deletion.partsLeft.empty();
        if (result.deletion.journalKept)
            return;
    }
    PartDeleter deleter(joinJournalPath(request.outputPath));
    if (const int error = deleter.continueJournal(); error != 0) {
        failWith(result, deleter.journalPath(), error);
        return;
    }
    // Proof that a part's bytes are safe: the output is still the original, the part still what
    // its line says. The output is read once, for the first part left.
    std::optional<std::string> outputDigest;
    const std::vector<std::string> paths = csvPartPaths(set);
    deleter.deleteLeftovers(
        journal,
        [&](const JoinJournal::Part& part, bool& holds) {
            holds = false;
            if (!outputDigest) {
                std::string digest;
                if (const int error = digestOf(request.outputPath, digest); error != 0)
                    return error;
                outputDigest = std::move(digest);
            }
            std::size_t index = 0;
            while (index < paths.size() && normalisedPath(paths[index]) != part.path)
                ++index;
            if (index == paths.size() || *outputDigest != set.original.hexDigest)
                return 0;
            std::string digest;
            const int error = digestOf(part.path, digest);
            holds = error == 0 && digest == set.parts[index].hexDigest;
            return error;
        },
        result);
    removeJournalUnlessPartsLeft(deleter, result);
}
