/*
 * Recomputes the packet MD5 of each given recovery slice from the bytes in its volume and compares
 * it with the hash the set recorded for it. It stops at the first slice whose volume cannot be
 * opened or read, or whose hash differs; an empty list of slices matches.
 */
#include "engine/recovery/RecoverySliceCheck.h"

#include "engine/io/FileHandle.h"
#include "engine/recovery/PositionedIo.h"
#include "engine/recovery/RecoveryPackets.h"

#include <algorithm>
#include <vector>

RecoverySliceCheck checkRecoverySlices(const RecoverySet& set, const std::vector<RecoverySet::RecoverySlice>& slices) {
    constexpr std::int64_t ChunkSize = std::int64_t{1} << 20;
    RecoverySliceCheck check;
    // At most one chunk and at least one byte: a 256 KiB slice gets a 256 KiB buffer, a 5 MiB
    // slice a 1 MiB one.
    std::vector<char> buffer(static_cast<std::size_t>(std::min(ChunkSize, std::max<std::int64_t>(set.sliceSize, 1))));
    for (const RecoverySet::RecoverySlice& slice : slices) {
        FileHandle volume;
        if (const int error = openForReading(slice.path, volume); error != 0)
            return {false, slice.path, error};
        Md5 hash;
        std::string exponent;
        RecoveryPackets::appendNumber(exponent, slice.exponent, 4);
        hash.update(set.id.data(), set.id.size());
        hash.update(RecoveryPackets::RecoverySliceType, 16);
        hash.update(exponent.data(), exponent.size());
        for (std::int64_t offset = 0; offset < set.sliceSize; offset += ChunkSize) {
            const auto bytes = static_cast<std::size_t>(std::min(ChunkSize, set.sliceSize - offset));
            if (const int error = readAt(volume.fd(), buffer.data(), bytes, slice.dataOffset + offset); error != 0)
                return {false, slice.path, error};
            hash.update(buffer.data(), bytes);
        }
        // A mismatch leaves systemError at 0, which tells it apart from a failed open or read.
        if (hash.digest() != slice.packetHash)
            return {false, slice.path, 0};
    }
    return check;
}
