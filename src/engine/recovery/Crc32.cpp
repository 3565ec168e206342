#include "engine/recovery/Md5.h"

#include <immintrin.h>
#include <zlib.h>

namespace {

std::uint32_t zlibCrc32(std::uint32_t crc, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const uInt step = size > (1u << 30) ? (1u << 30) : static_cast<uInt>(size);
        crc = static_cast<std::uint32_t>(::crc32(crc, bytes, step));
        bytes += step;
        size -= step;
    }
    return crc;
}

// x * the constants' low and high halves, each 64 bits times 64 bits, carry-less.
__attribute__((target("pclmul"))) __m128i fold(__m128i x, __m128i constants) {
    return _mm_xor_si128(_mm_clmulepi64_si128(x, constants, 0x00), _mm_clmulepi64_si128(x, constants, 0x11));
}

// Folds whole 16-byte blocks (at least four) into one, whose CRC is then the whole's: the
// constants are x^(4*128±32) and x^(128±32) modulo the polynomial, bit-reflected. Leaves `bytes`
// and `size` at what is left over.
__attribute__((target("pclmul"))) std::uint32_t foldedCrc32(std::uint32_t crc, const unsigned char*& bytes,
                                                            std::size_t& size) {
    const __m128i byFour = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    const __m128i byOne = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    const auto load = [](const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    __m128i x0 = _mm_xor_si128(load(bytes), _mm_cvtsi32_si128(static_cast<int>(~crc)));
    __m128i x1 = load(bytes + 16);
    __m128i x2 = load(bytes + 32);
    __m128i x3 = load(bytes + 48);
    bytes += 64;
    size -= 64;
    for (; size >= 64; bytes += 64, size -= 64) {
        x0 = _mm_xor_si128(fold(x0, byFour), load(bytes));
        x1 = _mm_xor_si128(fold(x1, byFour), load(bytes + 16));
        x2 = _mm_xor_si128(fold(x2, byFour), load(bytes + 32));
        x3 = _mm_xor_si128(fold(x3, byFour), load(bytes + 48));
    }
    __m128i x = _mm_xor_si128(fold(x0, byOne), x1);
    x = _mm_xor_si128(fold(x, byOne), x2);
    x = _mm_xor_si128(fold(x, byOne), x3);
    for (; size >= 16; bytes += 16, size -= 16)
        x = _mm_xor_si128(fold(x, byOne), load(bytes));
    // The CRC of these 16 bytes, with no initial value to take in, is the whole's.
    alignas(16) unsigned char last[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(last), x);
    return zlibCrc32(0xffffffffu, last, sizeof last);
}

bool canFold() {
    static const bool has = __builtin_cpu_supports("pclmul");
    return has;
}

} // namespace

// Folded 64 bytes at a time with carry-less multiplication where the processor has it (several
// times zlib's speed), by zlib otherwise and for the last bytes.
std::uint32_t crc32Update(std::uint32_t crc, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (size >= 256 && canFold())
        crc = foldedCrc32(crc, bytes, size);
    return zlibCrc32(crc, bytes, size);
}
