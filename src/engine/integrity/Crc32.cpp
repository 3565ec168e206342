#include "engine/integrity/Crc32.h"

#include <immintrin.h>
#include <zlib.h>

namespace {

constexpr std::size_t FoldBlock = 64;

std::uint32_t zlibCrc(std::uint32_t crc, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const uInt step = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
        crc = static_cast<std::uint32_t>(::crc32(crc, bytes, step));
        bytes += step;
        size -= step;
    }
    return crc;
}

// 128 bits carried over a distance (given by `constants`) onto the `next` 128 bits.
__attribute__((target("pclmul"))) inline __m128i fold(__m128i value, __m128i constants, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(value, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(value, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// Folds whole 16-byte blocks (at least 64 bytes) into the bit-reflected CRC register `state`
// (not inverted), four lanes at a time, then reduces the 128 bits to 32 (Barrett). The constants
// are x^(4*128+32), x^(4*128-32), x^(128+32), x^(128-32) and x^64 modulo the polynomial,
// bit-reflected, and the polynomial and its Barrett quotient.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t foldBlocks(std::uint32_t state, const unsigned char* bytes,
                                                                  std::size_t size) {
    const __m128i byFour = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    const __m128i byOne = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    const __m128i lastFold = _mm_set_epi64x(0, 0x163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x1F7011641, 0x1DB710641);
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    const auto load = [](const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };

    __m128i x0 = _mm_xor_si128(load(bytes), _mm_cvtsi32_si128(static_cast<int>(state)));
    __m128i x1 = load(bytes + 16);
    __m128i x2 = load(bytes + 32);
    __m128i x3 = load(bytes + 48);
    bytes += FoldBlock;
    size -= FoldBlock;
    for (; size >= FoldBlock; bytes += FoldBlock, size -= FoldBlock) {
        x0 = fold(x0, byFour, load(bytes));
        x1 = fold(x1, byFour, load(bytes + 16));
        x2 = fold(x2, byFour, load(bytes + 32));
        x3 = fold(x3, byFour, load(bytes + 48));
    }
    __m128i x = fold(x0, byOne, x1);
    x = fold(x, byOne, x2);
    x = fold(x, byOne, x3);
    for (; size >= 16; bytes += 16, size -= 16)
        x = fold(x, byOne, load(bytes));

    // 128 bits to 64, appending 32 zero bits, then to 32.
    x = _mm_xor_si128(_mm_clmulepi64_si128(x, byOne, 0x10), _mm_srli_si128(x, 8));
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), lastFold, 0x00), _mm_srli_si128(x, 4));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

bool canFold() {
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}

} // namespace

std::uint32_t crc32Update(std::uint32_t crc, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (size >= FoldBlock && canFold()) {
        const std::size_t whole = size / 16 * 16;
        crc = ~foldBlocks(~crc, bytes, whole);
        bytes += whole;
        size -= whole;
    }
    return zlibCrc(crc, bytes, size);
}

std::uint32_t crc32Zeros(std::uint32_t crc, std::int64_t zeros) {
    // Zero bytes only shift the inverted register (multiply it by x^(8 zeros)), which is what
    // combining with the CRC of nothing does.
    if (zeros <= 0)
        return crc;
    return ~static_cast<std::uint32_t>(::crc32_combine64(~crc, 0, zeros));
}
