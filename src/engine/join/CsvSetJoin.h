#pragma once

#include "engine/integrity/CsvSets.h"
#include "engine/join/CsvJoinRequest.h"
#include "engine/join/JoinFiles.h"
#include "engine/operation/OperationHost.h"
#include "engine/operation/OperationResult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Rebuilds the original: the first part whole, then of every later part what follows its header,
// which has to be the first part's. The bytes go into a new file beside the output, which replaces
// it only once every part and the whole match the checksum file; anything else leaves the output
// as it was and removes the new file. An output that is a part or the checksum file is refused.
// A journal beside the output tells of a join whose parts were being deleted: the output stays,
// and the parts left go when they match the checksum file and the output still matches it too;
// a journal that does not fit the set refuses the join (NotResumable).
[[nodiscard]] JoinResult joinCsvSet(const CsvSet& set, const CsvJoinRequest& request, OperationHost& host);

// Into the file at `outputPath`, the parts kept.
[[nodiscard]] inline JoinResult joinCsvSet(const CsvSet& set, const std::string& outputPath, OperationHost& host) {
    return joinCsvSet(set, CsvJoinRequest{outputPath}, host);
}
