#include "engine/recovery/Md5Lane.h"

#include <algorithm>
#include <cstring>

Md5Lane::Md5Lane()
    : m_lanes(ChunkSize, 4, {[this](const LaneChunk& chunk) {
                  m_hash.update(chunk.data, chunk.size);
                  return LaneFailure{};
              }}) {}

bool Md5Lane::add(const char* data, std::size_t size) {
    while (size > 0) {
        char* buffer = m_lanes.nextBuffer();
        if (!buffer)
            return false;
        const std::size_t taken = std::min(size, ChunkSize);
        std::memcpy(buffer, data, taken);
        m_lanes.publish(taken, 0, 0, false);
        data += taken;
        size -= taken;
    }
    return true;
}

Md5Digest Md5Lane::digest() {
    static_cast<void>(m_lanes.finish()); // the lane itself cannot fail
    return m_hash.digest();
}
