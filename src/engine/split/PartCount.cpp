/*
 * Counts a split's parts by rounded-up division and checks that count against the minimum.
 */
#include "engine/split/PartCount.h"

std::int64_t PartCountForSize(std::int64_t originalSize, std::int64_t partSize) {
    if (partSize <= 0)
        return 0;
    // For 10 bytes in parts of 4: 10 / 4 = 2, and the remainder 2 adds one, giving 3.
    return originalSize / partSize + (originalSize % partSize != 0 ? 1 : 0);
}

bool splitHasEnoughParts(std::int64_t originalSize, std::int64_t partSize) {
    return PartCountForSize(originalSize, partSize) >= MinimumPartCount;
}
