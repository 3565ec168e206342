/*
 * Turns a split, join, verify or repair result into entries of the shared JSON result record, the
 * one JsonResultRecord() returns. Each Record function returns at once when JSON lines are not in
 * use. Otherwise it appends the files written, the files checked with a verdict, and the parts
 * rebuilt. RecordJoinForJson first hands the join's recovery outcome to RecordRepairForJson, so a
 * rebuilt part appears before the joined output.
 */
#include "cli/commands/JsonRecords.h"

#include "cli/JsonLines.h"
#include "engine/integrity/ChecksumFile.h"
#include "engine/integrity/VerifyChecksums.h"
#include "engine/io/PathNames.h"
#include "engine/join/JoinFiles.h"
#include "engine/recovery/SetRepair.h"
#include "engine/rejoin/RejoinBatch.h"
#include "engine/rejoin/RejoinShellScript.h"
#include "engine/split/SplitFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// Unreadable, and any value outside the listed cases, falls through to "unreadable" after the
// switch.
const char* verdictOf(FileCheck::State state) {
    switch (state) {
    case FileCheck::State::Ok:
        return "ok";
    case FileCheck::State::Failed:
        return "failed";
    case FileCheck::State::Missing:
        return "missing";
    case FileCheck::State::NotNamed:
        return "not-named"; // a part in the folder that the checksum file does not name
    case FileCheck::State::Unreadable:
        break;
    }
    return "unreadable";
}

// An empty folder leaves the name bare, so paths stay as relative as the request gave them.
std::string inFolder(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : withTrailingSlash(folder) + name;
}

} // namespace

void RecordSplitForJson(const SplitRequest& request, const SplitResult& result) {
    if (!JsonLinesInUse())
        return;
    JsonRecord& record = JsonResultRecord();
    const std::string& folder = request.destinationFolder;
    // The checksum, batch and script names follow the original's name when one was set, and
    // otherwise the source's own file name.
    const std::string sourceName = request.originalName.empty() ? fileNameOf(request.sourcePath) : request.originalName;
    for (const std::string& name : result.partNames)
        record.filesWritten.push_back(inFolder(folder, name));
    // --verify-written read the parts back in order; one that differed ended the check.
    if (request.verifyWritten) {
        const bool differs = result.error.kind == OperationError::Kind::WrittenPartDiffers;
        for (const std::string& name : result.partNames) {
            const std::string path = inFolder(folder, name);
            // With three parts where the second differed, the first is recorded "ok" and the
            // second "failed", and the third is never listed.
            if (differs && path == result.error.path) {
                record.filesChecked.push_back({path, "failed"});
                break;
            }
            // A split that ended for another reason records no part as checked, since the
            // read-back cannot be told apart per part.
            if (!differs && result.outcome != OperationOutcome::Completed)
                break;
            record.filesChecked.push_back({path, "ok"});
        }
    }
    if (result.checksumFileWritten)
        record.filesWritten.push_back(checksumFilePath(inFolder(folder, sourceName)));
    for (const std::string& name : result.recoveryFilesWritten)
        record.filesWritten.push_back(inFolder(folder, name));
    if (result.batch.status == RejoinBatchResult::Status::Written)
        record.filesWritten.push_back(inFolder(folder, rejoinBatchFileName(sourceName)));
    // The script is the split's last file: written when the split completed.
    if (request.script && result.outcome == OperationOutcome::Completed)
        record.filesWritten.push_back(inFolder(folder, rejoinScriptFileName(sourceName)));
}

void RecordJoinForJson(const JoinRequest& request, const JoinResult& result) {
    if (!JsonLinesInUse())
        return;
    JsonRecord& record = JsonResultRecord();
    // Recovery files are taken to lie beside the parts, so the first part's folder prefixes their
    // names.
    RecordRepairForJson(request.partPaths.empty() ? std::string() : folderPrefixOf(request.partPaths.front()),
                        result.recovery);
    // Bytes sent to a descriptor such as stdout are no file, so only a completed join into a path
    // lists its output.
    if (result.outcome == OperationOutcome::Completed && !request.outputDescriptor)
        record.filesWritten.push_back(request.outputPath);
    const JoinVerificationReport& verification = result.verification;
    // A verified join lists every part as "ok", and the output too when the whole output was
    // checked.
    if (verification.verified || verification.partsVerified) {
        for (const std::string& part : request.partPaths)
            record.filesChecked.push_back({part, "ok"});
        if (verification.verified)
            record.filesChecked.push_back({request.outputPath, "ok"});
    }
    if (result.error.kind == OperationError::Kind::ChecksumMismatch)
        record.filesChecked.push_back({result.error.path, "failed"});
    for (const std::string& part : verification.checksumMissing)
        record.filesChecked.push_back({part, "missing"});
    for (const std::string& part : result.missingParts)
        record.filesChecked.push_back({part, "missing"});
}

void RecordVerifyForJson(const std::string& folder, const VerifyResult& result) {
    if (!JsonLinesInUse())
        return;
    for (const FileCheck& check : result.checks)
        JsonResultRecord().filesChecked.push_back({folder + check.fileName, verdictOf(check.state)});
}

void RecordRepairForJson(const std::string& folder, const SetRepair& repair) {
    if (!JsonLinesInUse())
        return;
    JsonRecord& record = JsonResultRecord();
    for (const RecoveryRepair::Rebuilt& rebuilt : repair.rebuilt) {
        const std::string path = inFolder(folder, rebuilt.name);
        // A part whose damaged copy was kept under another name was present but wrong, so it is
        // "failed"; otherwise it was absent, so it is "missing".
        record.filesChecked.push_back({path, rebuilt.damagedKeptAs.empty() ? "missing" : "failed"});
        record.filesWritten.push_back(path);
        record.partsRebuilt.push_back(path);
    }
    if (repair.rebuilt.empty()) {
        for (const std::string& name : repair.lostFiles) {
            const std::string path = inFolder(folder, name);
            struct stat status {};
            // Only a confirmed ENOENT counts as missing; a file that is there, or one lstat could
            // not look at, is recorded "failed".
            const bool missing = ::lstat(path.c_str(), &status) != 0 && errno == ENOENT;
            record.filesChecked.push_back({path, missing ? "missing" : "failed"});
        }
    }
}
