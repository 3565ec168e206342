#pragma once

#include "engine/join/ArchiveSignature.h"
#include "engine/join/JoinReports.h"
#include "engine/operation/OperationResult.h"
#include "engine/recovery/SetRepair.h"

#include <cstdint>
#include <optional>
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
    // A join that did not complete left a file under outputPath that holds only this many bytes:
    // it is not the original. Unset when the join completed, wrote nothing there, removed what
    // it wrote (verification.unverifiedOutputRemoved), or wrote every byte and the whole failed
    // its check (verification.outputDamaged).
    std::optional<std::int64_t> incompleteOutputBytes;
};
