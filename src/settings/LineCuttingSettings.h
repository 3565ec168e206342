#pragma once

#include "engine/split/SplitFile.h"
#include "settings/SplitSettings.h"

// Where the parts of a split with these settings end when they end at lines (EndsPartsAtLines):
// every N rows, as many parts as the count asks, or else at the part size; as CSV with the
// chosen delimiter.
LineCutting LineCuttingFor(const SplitSettings& settings);
