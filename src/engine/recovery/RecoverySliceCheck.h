#pragma once

#include "engine/recovery/RecoverySet.h"

#include <string>
#include <vector>

// Whether the recovery slices a rebuild uses are the ones their packets were written with: each
// packet's MD5 over its header fields and the slice's `sliceSize` bytes.
struct RecoverySliceCheck {
    bool matches = true;
    std::string path; // the volume of the first slice that does not match, or that failed
    int systemError = 0;
};

RecoverySliceCheck checkRecoverySlices(const RecoverySet& set, const std::vector<RecoverySet::RecoverySlice>& slices);
