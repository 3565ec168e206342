#include "engine/recovery/Md5Lane.h"

Md5Lane::Md5Lane()
    : m_ring({[this](const LaneChunk& chunk) {
                 m_hash.update(chunk.data, chunk.size);
                 return LaneFailure{};
             }},
             4) {}

bool Md5Lane::add(const char* data, std::size_t size) {
    return m_ring.put(data, size);
}

Md5Digest Md5Lane::digest() {
    // The lane itself cannot fail; where the ring's memory ran out for the last bytes, the digest
    // matches nothing, so the file is not taken as rebuilt.
    static_cast<void>(m_ring.endFile());
    static_cast<void>(m_ring.finish());
    return m_hash.digest();
}
