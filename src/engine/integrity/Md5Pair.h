#pragma once

#include "engine/integrity/Md5.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Two MD5s of the same bytes made in one sweep: one of all of them (a file's) and one restarted
// at marks (each slice's). Where both stand at the same place in their 64-byte blocks, as they do
// throughout when the marks fall on multiples of 64, each block is worked into both at once,
// which costs little more than one hash.
class Md5Pair {
public:
    Md5Pair();

    void update(const char* data, std::size_t size);
    // The second hash with `zeros` zero bytes more, which then starts afresh.
    Md5Digest endSecond(std::int64_t zeros);
    // The first hash, which then starts afresh too.
    Md5Digest endFirst();

private:
    struct State {
        std::array<std::uint32_t, 4> words{};
        std::array<unsigned char, 64> pending{};
        std::size_t pendingSize = 0;
        std::uint64_t length = 0;

        State();
        void add(const unsigned char* data, std::size_t size);
        Md5Digest finish();
    };

    State m_first;
    State m_second;
};
