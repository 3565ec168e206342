#pragma once

#include "engine/operation/OperationResult.h"
#include "engine/rejoin/RejoinBatch.h"

#include <cstdint>
#include <string>
#include <vector>

// Why a split at line ends was refused before anything was written.
enum class LineSplitRefusal {
    None,
    HeaderTooLong,       // the first record of a CSV source is longer than a header can be
    SizeBelowFirstRecord // the part size cannot hold the header and the first record
};

struct SplitResult : OperationResult {
    // File names (without folder) of the parts created, in order, the empty last part included;
    // also after a stop or a failure (then up to the part being written).
    std::vector<std::string> partNames;
    RejoinBatchResult batch;
    // Files of an earlier split (names) that were removed: proven its own by its checksum file.
    std::vector<std::string> earlierFilesRemoved;
    // Files named like an earlier split's parts beyond the new last part, or like its batch file,
    // script or checksum file, that nothing proved to be this program's; they were left alone.
    std::vector<std::string> unprovenFilesLeft;
    bool checksumFileWritten = false;
    std::vector<std::string> recoveryFilesWritten; // names, the index first
    // The script was written, but could not be made executable (it runs as "sh NAME.sh").
    OperationError scriptModeFailure;
    // Refused: a source of unknown size turned out to hold nothing; nothing was written.
    bool emptySource = false;
    // A split at line ends: the parts larger than the part size, each one line (record) longer.
    std::vector<std::string> oversizeParts;
    LineSplitRefusal lineRefusal = LineSplitRefusal::None;
    // A CSV split: the bytes of the header that starts every part; no batch file was written.
    std::int64_t csvHeaderBytes = 0;
};
