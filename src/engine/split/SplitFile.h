#pragma once

#include "engine/operation/OperationHost.h"
#include "engine/rejoin/RejoinBatch.h"
#include "engine/rejoin/RejoinShellScript.h"
#include "engine/split/LineCutting.h"
#include "engine/split/SplitResult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SplitRequest {
    std::string sourcePath;
    std::string destinationFolder; // a "/" is appended when it has none
    std::int64_t partSize = 0;     // bytes per part, at least 1
    // With a value, the rejoin batch file is written after a split that ran to its end.
    std::optional<RejoinBatchOptions> batch;
    // With a value, the rejoin shell script too (written also when the batch file cannot be).
    std::optional<RejoinScriptOptions> script;
    // An existing batch file or script is asked about like an existing part, before any part is
    // written; otherwise it is replaced without a question.
    bool askBeforeReplacingRejoinFiles = false;
    // Whether the checksum file (sourceName.sha256) is written after a split that ran to its end.
    bool checksums = false;
    // With more than 0, the recovery files (sourceName.par2 and its volumes) are written after a
    // split that ran to its end: that many parts can be lost and rebuilt.
    std::int64_t recoveryParts = 0;
    // With more than 0 instead (1 to 100), the recovery files hold fine slices and recovery
    // slices for that percentage of them, which mend damage spread over every part.
    std::int64_t recoveryPercent = 0;
    // Every text set an earlier split's batch file may have been written with (each language).
    std::vector<RejoinBatchTexts> earlierBatchTexts;
    // The source is this open descriptor (standard input) instead of the file at sourcePath, read
    // from where it stands to its end; sourcePath then only names it in messages. Unless it is a
    // regular file, its size shows only at its end.
    std::optional<int> sourceDescriptor = std::nullopt;
    // The name the parts, the companion files and the checksum file's last line take; empty: the
    // source's file name.
    std::string originalName = {};
    // Every part is read back from its drive once the parts are written and compared with the
    // digest made while writing (see checkWrittenParts).
    bool verifyWritten = false;
    // With a value, parts end only where lines end (recovery files are then not written).
    std::optional<LineCutting> lines = std::nullopt;
};

// Cuts the source into sourceName.001, .002, ... in the destination folder: every part holds
// exactly partSize bytes but the last, which holds the rest; when the size is an exact multiple
// of partSize the last part is empty. An existing part is asked about once
// (host.confirmOverwrite); after a Yes no more questions are asked. Before anything is written,
// every part and the batch file are checked against the source (device and inode): a part that
// is the source refuses the split. The byte counter ends at the source size + 1 (the read that
// finds the end counts). With checksums, every part and the whole source are hashed as they are
// copied, and the checksum file lists the parts in order, then the source's name; an existing
// checksum file is asked about as a part is, before the first part is written. The folder is
// listed once before anything is written (a failed listing ends the split); what an earlier split
// of the same file left beyond the new set is removed after a split that ran to its end only where
// surveyEarlierSplit proves it this program's, and reported either way. Unproven files named like
// parts beyond the new last part, with no checksum file written, are asked about first
// (host.confirmUnprovenPartsLeft). The caller checks splitHasEnoughParts before calling.
// A source of unknown size (a pipe) is split the same way: the folder is looked at before as for a
// single part, so that unproven lookalikes of any part beyond the first are asked about, and once
// more after the copy to find what the earlier split left beyond the parts written; an empty one
// is refused (emptySource) before anything is written.
[[nodiscard]] SplitResult splitFile(const SplitRequest& request, OperationHost& host);
