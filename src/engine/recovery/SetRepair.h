#pragma once

#include "engine/recovery/RecoveryRepair.h"

#include <cstdint>
#include <functional>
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
        Stale,           // `path` disagrees with the checksum file: the recovery files describe other bytes
        Ambiguous,       // the recovery files name one file twice; they are not used
        TooLarge,        // more lost slices than one repair rebuilds; nothing was written
    };
    Status status = Status::NoRecoveryFiles;
    std::string path;
    int systemError = 0;
    bool writing = false;      // Failed: see RecoveryRepair::writing
    bool staleRebuilt = false; // Stale: `path` is a part rebuilt from them that the checksum file refuses
    std::int64_t moreNeeded = 0;
    std::vector<std::string> lostFiles;              // files with lost slices (names), sorted
    std::vector<RecoveryRepair::Rebuilt> rebuilt;    // after a repair
    std::vector<RecoveryRepair::Stranded> stranded;  // a failed final move: where the bytes are
    std::vector<std::string> notRebuilt;             // lost files the set names that are none of its parts
    std::vector<std::string> earlierTempsRemoved;    // what a killed repair left, removed first
    std::vector<std::string> earlierTempsKept;       // named as a killed repair's temporaries, not proven its
    std::vector<std::string> recoveryFiles;          // names of the recovery files read
    std::vector<RecoverySet::PassedOver> passedOver; // recovery files not used, or not all of them
    std::vector<std::string> undescribedParts;       // see RecoverySet
};

// What stronger evidence (a checksum file) says of a file: at `path`, under its name in the set.
enum class Evidence { NotListed, Matches, Differs };
using EvidenceCheck = std::function<int(const std::string& path, const std::string& name, Evidence& verdict)>;

struct SetRepairOptions {
    bool lookOnly = false; // check only, rebuild nothing
    // Every file the recovery files call damaged, and every file rebuilt, is held against it first:
    // a damaged file it proves whole, or a rebuilt one it refuses, makes the set stale.
    EvidenceCheck evidence;
    ProvenLater provenLater;       // see checkRecoverySet
    OperationHost* host = nullptr; // progress and stop, of the reading, the check and the rebuild
};

// Reads the recovery files of `setName` in `folder` (empty: the current folder), checks every file of the set and,
// unless `lookOnly`, rebuilds what is lost (see repairRecoverySet). Only the set's own parts
// (isPartOfSet) are ever written; other files the recovery files name are used to solve and
// named in `notRebuilt`. A repair removes first what a killed one left (RepairRecord).
SetRepair repairSet(const std::string& folder, const std::string& setName, const SetRepairOptions& options = {});

// The name of the set a file belongs to: the original's name for a part (NAME.003), a recovery
// file (NAME.par2, NAME.vol00+01.par2) or the original itself.
std::string setNameOf(const std::string& fileName);
