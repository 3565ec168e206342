#pragma once

#include "engine/integrity/Md5.h"
#include "engine/io/Buffers.h"
#include "engine/recovery/ChunkLanes.h"

#include <cstddef>

// An MD5 made on a thread of its own from copies of the bytes handed to it, so that the thread
// producing them goes on at once. At most a few chunks wait at a time.
class Md5Lane {
public:
    Md5Lane();

    // false when memory for the copy ran out.
    [[nodiscard]] bool add(const char* data, std::size_t size);
    // Waits for every byte added so far to be hashed; nothing may be added after it.
    Md5Digest digest();

private:
    Md5 m_hash;
    ChunkLanes m_lanes;
};
