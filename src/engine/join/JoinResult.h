#pragma once

#include "engine/join/ArchiveSignature.h"
#include "engine/join/JoinReports.h"
#include "engine/operation/OperationResult.h"
#include "engine/recovery/SetRepair.h"

#include <string>
#include <vector>

// What a join did (joinFiles), and what its part deleter reports into.
struct JoinResult : OperationResult {
    std::string outputPath;                // the file joined into, as requested
    std::vector<std::string> missingParts; // entries that did not exist and were skipped
    // A completed join whose output begins like an archive: the parts were its volumes.
    ArchiveKind archive = ArchiveKind::None;
    JoinVerificationReport verification;
    JoinResumeReport resume;
    JoinDeletionReport deletion;
    // What the recovery files beside the parts did before the join: the parts rebuilt, or
    // (RecoveryFailed, nothing written) why lost parts could not be rebuilt.
    SetRepair recovery;
};
