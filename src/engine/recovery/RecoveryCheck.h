#pragma once

#include "engine/recovery/RecoverySet.h"

#include <cstdint>
#include <string>
#include <vector>

// Which slices of a set's files are whole, each checked at its fixed place in its file.
struct RecoveryCheck {
    struct FileState {
        bool present = false;         // the file exists
        bool intact = false;          // its length and MD5 match
        std::vector<bool> goodSlices; // by slice of the file
    };
    std::vector<FileState> files; // in the set's order
    std::int64_t missingSlices = 0;
    std::int64_t recoverySlices = 0;

    bool whole() const { return missingSlices == 0; }
    bool repairable() const { return missingSlices <= recoverySlices; }
    // How many more recovery slices a repair needs.
    std::int64_t moreNeeded() const { return repairable() ? 0 : missingSlices - recoverySlices; }
};

// Reads every file of the set once. A file that is not there counts as lost; any other failure to
// open or read one ends the check with the errno and `failedPath`.
int checkRecoverySet(const std::string& folder, const RecoverySet& set, RecoveryCheck& check, std::string& failedPath);
