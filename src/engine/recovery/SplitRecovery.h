#pragma once

#include "engine/io/FileHandle.h"
#include "engine/recovery/RecoverySetWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The most input or recovery slices a set can have.
constexpr std::int64_t MostRecoverySlices = 32768;

// How much recovery a split writes: enough to rebuild `parts` lost parts, or `percent` of the
// set's slices (1 to 100) in fine slices. Neither: none.
struct RecoveryAmount {
    std::int64_t parts = 0;
    std::int64_t percent = 0;
    bool any() const { return parts > 0 || percent > 0; }
    bool fitsTheFormat() const { return parts <= MostRecoverySlices && percent <= 100; }
};

// The recovery set a split writes over its parts. For `parts`: one slice per part, the slice as
// large as a full part (rounded up to whole 4-byte words), so that each lost part costs one
// recovery slice and the recovery data is summed up in the copy's one pass. For `percent`:
// slices of whole words small enough for about 2,000 in the set, never more than the format's
// limit, and recovery slices for that share of them (at least one), so that damage spread over
// every part can be rebuilt; the sums past the first window of each slice are made from the
// source read again at the end. The part files of length 0 are not in the set (there is nothing
// to rebuild). Each part's first 16 KiB are read ahead from the source, since a part's place in
// the set follows from them. Returns 0 or the errno of that read; ERANGE when the split has more
// parts than a set can hold. `writer` stays empty when no part has a byte.
int planSplitRecovery(const FileHandle& source, std::int64_t sourceSize, std::int64_t partSize,
                      const std::string& folder, const std::string& sourceName, const RecoveryAmount& amount,
                      std::unique_ptr<RecoverySetWriter>& writer);

// The writer of the set over `files` (1 to MostRecoverySlices of them, none of length 0), as the
// split's plan above makes it: for `parts`, one slice per file as large as the largest; for a
// percentage, fine slices whose later windows `readBack` reads again.
std::unique_ptr<RecoverySetWriter> splitRecoveryWriter(const std::string& folder, const std::string& setName,
                                                       std::vector<RecoveryInputFile> files,
                                                       const RecoveryAmount& amount,
                                                       RecoverySetWriter::FileReadBack readBack);

// The names of the recovery files a split with `recoveryParts` writes.
std::vector<std::string> splitRecoveryFileNames(const std::string& sourceName, std::int64_t recoveryParts);

// How many parts of a split carry bytes, and so are in its recovery set.
std::int64_t partsWithBytes(std::int64_t sourceSize, std::int64_t partSize);
