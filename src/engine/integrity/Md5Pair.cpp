/*
 * Computes MD5 in plain C++ so that two running hashes can share the work of each block. Each
 * State buffers bytes up to a 64-byte block and counts the total length; add() hands full blocks
 * to compress(), and finish() pads and reads out the digest. Where both states have the same
 * pending count, update() sends whole blocks through compress<2>, which runs both states' steps
 * side by side on one parsed message. endSecond() and endFirst() finish one state and replace it
 * with a fresh one, leaving the other untouched.
 */
#include "engine/integrity/Md5Pair.h"

#include <algorithm>
#include <cstring>

namespace {

using Words = std::array<std::uint32_t, 4>;

// The integer parts of 2^32 times |sin(i + 1)|, the steps' shifts and message words: constants,
// so that the unrolled steps take them as immediates.
constexpr std::uint32_t Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// The row is the round (step / 16) and the column cycles every four steps; step 17 gives row 1,
// column 1, shift 9.
constexpr int shiftOf(int step) {
    constexpr int rounds[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    return rounds[step / 16][step % 4];
}

// Within each round the word index is multiplier times step plus offset, mod 16; step 17 gives (5
// * 17 + 1) % 16 = 6, and step 0 gives word 0.
constexpr int wordOf(int step) {
    constexpr int multipliers[4][2] = {{1, 0}, {5, 1}, {3, 5}, {7, 0}};
    return (multipliers[step / 16][0] * step + multipliers[step / 16][1]) % 16;
}

// shiftOf never returns 0 or 32, so both shifts stay within the word width.
std::uint32_t rotate(std::uint32_t value, int shift) {
    return (value << shift) | (value >> (32 - shift));
}

std::uint32_t mix(int step, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    switch (step / 16) {
    case 0:
        return (b & c) | (~b & d);
    case 1:
        return (d & b) | (~d & c);
    case 2:
        return b ^ c ^ d;
    default:
        return c ^ (b | ~d);
    }
}

// Words are assembled little-endian, whatever the host's byte order.
void readBlock(const unsigned char* block, std::uint32_t (&message)[16]) {
    for (int i = 0; i < 16; ++i)
        message[i] = static_cast<std::uint32_t>(block[4 * i]) | static_cast<std::uint32_t>(block[4 * i + 1]) << 8 |
                     static_cast<std::uint32_t>(block[4 * i + 2]) << 16 |
                     static_cast<std::uint32_t>(block[4 * i + 3]) << 24;
}

// One block into each of `count` states; the states' steps interleave, which keeps both of the
// processor's pipelines busy where one hash alone waits on each step.
template <int Count>
void compress(Words* const (&states)[Count], const unsigned char* block) {
    std::uint32_t message[16];
    readBlock(block, message);
    std::uint32_t a[Count], b[Count], c[Count], d[Count];
    for (int s = 0; s < Count; ++s) {
        a[s] = (*states[s])[0];
        b[s] = (*states[s])[1];
        c[s] = (*states[s])[2];
        d[s] = (*states[s])[3];
    }
#pragma GCC unroll 64
    // Every state takes the same step before any moves to the next, so the Count dependency chains
    // are independent and can overlap.
    for (int step = 0; step < 64; ++step) {
        for (int s = 0; s < Count; ++s) {
            const std::uint32_t f = mix(step, b[s], c[s], d[s]) + a[s] + Sines[step] + message[wordOf(step)];
            a[s] = d[s];
            d[s] = c[s];
            c[s] = b[s];
            b[s] = b[s] + rotate(f, shiftOf(step));
        }
    }
    for (int s = 0; s < Count; ++s) {
        (*states[s])[0] += a[s];
        (*states[s])[1] += b[s];
        (*states[s])[2] += c[s];
        (*states[s])[3] += d[s];
    }
}

} // namespace

Md5Pair::State::State()
    : words{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

void Md5Pair::State::add(const unsigned char* data, std::size_t size) {
    length += size;
    while (size > 0) {
        // With nothing pending, whole blocks are compressed straight from the input without
        // copying.
        if (pendingSize == 0 && size >= 64) {
            Words* const one[1] = {&words};
            compress<1>(one, data);
            data += 64;
            size -= 64;
            continue;
        }
        const std::size_t step = std::min(size, 64 - pendingSize);
        std::memcpy(pending.data() + pendingSize, data, step);
        pendingSize += step;
        data += step;
        size -= step;
        if (pendingSize == 64) {
            Words* const one[1] = {&words};
            compress<1>(one, pending.data());
            pendingSize = 0;
        }
    }
}

// The padding is 0x80, then zeros, then the bit length little-endian, ending on a block boundary:
// 10 pending bytes give padding 46 and a 54-byte tail (64 in all), while 60 pending give padding
// 60 and a 68-byte tail (128).
Md5Digest Md5Pair::State::finish() {
    // The bit count is taken before add() below grows length by the padding.
    const std::uint64_t bits = length * 8;
    unsigned char tail[72] = {0x80};
    const std::size_t padding = (pendingSize < 56 ? 56 : 120) - pendingSize;
    for (int i = 0; i < 8; ++i)
        tail[padding + static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
    add(tail, padding + 8);
    Md5Digest digest{};
    for (std::size_t i = 0; i < 16; ++i)
        digest[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return digest;
}

Md5Pair::Md5Pair() = default;

void Md5Pair::update(const char* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // States at different block offsets cannot share blocks, so each takes the bytes on its own.
    if (m_first.pendingSize != m_second.pendingSize) {
        m_first.add(bytes, size);
        m_second.add(bytes, size);
        return;
    }
    // Up to the next block boundary, both the same way; then whole blocks into both at once.
    const std::size_t head = std::min(size, (64 - m_first.pendingSize) % 64);
    m_first.add(bytes, head);
    m_second.add(bytes, head);
    bytes += head;
    size -= head;
    const std::size_t whole = size / 64 * 64;
    Words* const both[2] = {&m_first.words, &m_second.words};
    for (std::size_t at = 0; at < whole; at += 64)
        compress<2>(both, bytes + at);
    // compress<2> bypasses add(), so the lengths are raised here.
    m_first.length += whole;
    m_second.length += whole;
    // The remainder, under 64 bytes, goes to pending and leaves both states at the same offset
    // again.
    m_first.add(bytes + whole, size - whole);
    m_second.add(bytes + whole, size - whole);
}

Md5Digest Md5Pair::endSecond(std::int64_t zeros) {
    // Zero bytes are fed from this static buffer in pieces of at most 4096.
    static const unsigned char none[4096] = {};
    for (; zeros > 0; zeros -= static_cast<std::int64_t>(sizeof none))
        m_second.add(none, static_cast<std::size_t>(std::min<std::int64_t>(zeros, sizeof none)));
    const Md5Digest digest = m_second.finish();
    // A fresh State restarts the second hash at the next mark while the first keeps going.
    m_second = State();
    return digest;
}

Md5Digest Md5Pair::endFirst() {
    const Md5Digest digest = m_first.finish();
    m_first = State();
    return digest;
}
