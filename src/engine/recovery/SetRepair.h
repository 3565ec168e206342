#pragma once

#include "engine/recovery/RecoveryRepair.h"

#include <cstdint>
#include <string>
#include <vector>

// Looking at, and repairing, the parts of a set from the recovery files beside them.
struct SetRepair {
    enum class Status {
        NoRecoveryFiles, // none of the set's recovery files is there
        Incomplete,      // they do not describe every file of the set
        Whole,           // every file is whole
        Repairable,      // (a look only) lost slices that the recovery files can rebuild
        Repaired,
        NotEnough,       // moreNeeded recovery slices more are needed; nothing was written
        Unsolvable,      // these recovery slices cannot rebuild these slices; nothing was written
        DamagedRecovery, // `path` is a damaged recovery file; nothing was written
        Mismatch,        // the rebuilt `path` does not match; nothing was replaced
        Failed,          // `path` failed with `systemError`
        Stopped,         // the host asked to stop; nothing was replaced
        TooLarge,        // more lost slices than one repair rebuilds; nothing was written
    };
    Status status = Status::NoRecoveryFiles;
    std::string path;
    int systemError = 0;
    std::int64_t moreNeeded = 0;
    std::vector<std::string> lostFiles;              // files with lost slices (names), sorted
    std::vector<RecoveryRepair::Rebuilt> rebuilt;    // after a repair
    std::vector<std::string> recoveryFiles;          // names of the recovery files read
    std::vector<RecoverySet::PassedOver> passedOver; // recovery files not used, or not all of them
    std::vector<std::string> undescribedParts;       // see RecoverySet
};

struct SetRepairOptions {
    bool lookOnly = false;         // check only, rebuild nothing
    RebuiltFileCheck accept;       // see repairRecoverySet
    ProvenLater provenLater;       // see checkRecoverySet
    OperationHost* host = nullptr; // progress and stop, of the reading, the check and the rebuild
};

// Reads the recovery files of `setName` in `folder` (empty: the current folder), checks every file of the set and,
// unless `lookOnly`, rebuilds what is lost (see repairRecoverySet).
SetRepair repairSet(const std::string& folder, const std::string& setName, const SetRepairOptions& options = {});

// The name of the set a file belongs to: the original's name for a part (NAME.003), a recovery
// file (NAME.par2, NAME.vol00+01.par2) or the original itself.
std::string setNameOf(const std::string& fileName);
