#pragma once

#include <cstddef>

// Buffers a copy reads its chunks into and hands back once written, for work done on the bytes
// on other threads (the digests of a split or a verified join).
class ChunkBuffers {
public:
    virtual ~ChunkBuffers() = default;
    // A buffer of ChunkSize bytes for the next chunk; nullptr when memory ran out.
    virtual char* nextBuffer() = 0;
    // The chunk just written from the buffer of the last nextBuffer(); size may be 0.
    virtual void add(std::size_t size) = 0;
};
