#include "engine/recovery/Gf16RegionAvx2.h"

#include "engine/recovery/Gf16Batches.h"

#include <cstring>
#include <immintrin.h>

namespace {

#define AVX2_TARGET __attribute__((target("avx2")))

// Per nibble of a word (0 the lowest), the product's low and high bytes for each of its 16
// values, in both 128-bit lanes.
struct NibbleTables {
    __m256i low[4];
    __m256i high[4];
};

AVX2_TARGET NibbleTables tablesOf(const Gf16::FactorForm& form) {
    std::uint16_t products[16];
    std::memcpy(products, form.data(), sizeof products);
    const __m256i values = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // Per lane: the low bytes of its eight words, then their high bytes.
    const __m256i lowThenHigh = _mm256_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15, 0, 2, 4, 6, 8,
                                                 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
    NibbleTables tables;
    for (int nibble = 0; nibble < 4; ++nibble) {
        // The product of each value of the nibble is the sum of those of its bits.
        __m256i words = _mm256_setzero_si256();
        for (int bit = 0; bit < 4; ++bit) {
            const __m256i mask = _mm256_set1_epi16(static_cast<short>(1 << bit));
            const __m256i has = _mm256_cmpeq_epi16(_mm256_and_si256(values, mask), mask);
            const __m256i product = _mm256_set1_epi16(static_cast<short>(products[4 * nibble + bit]));
            words = _mm256_xor_si256(words, _mm256_and_si256(has, product));
        }
        const __m256i split = _mm256_shuffle_epi8(words, lowThenHigh);
        tables.low[nibble] = _mm256_permute4x64_epi64(split, 0x88);  // quadwords 0, 2, 0, 2
        tables.high[nibble] = _mm256_permute4x64_epi64(split, 0xDD); // quadwords 1, 3, 1, 3
    }
    return tables;
}

// Adds the products of 32 words, their low bytes in `low` and high bytes in `high`, into the
// sums of their low and high bytes.
AVX2_TARGET inline void addProducts(const NibbleTables& t, __m256i low, __m256i high, __m256i& sumLow,
                                    __m256i& sumHigh) {
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i n0 = _mm256_and_si256(low, nibble);
    const __m256i n1 = _mm256_and_si256(_mm256_srli_epi16(low, 4), nibble);
    const __m256i n2 = _mm256_and_si256(high, nibble);
    const __m256i n3 = _mm256_and_si256(_mm256_srli_epi16(high, 4), nibble);
    sumLow = _mm256_xor_si256(
        sumLow,
        _mm256_xor_si256(_mm256_xor_si256(_mm256_shuffle_epi8(t.low[0], n0), _mm256_shuffle_epi8(t.low[1], n1)),
                         _mm256_xor_si256(_mm256_shuffle_epi8(t.low[2], n2), _mm256_shuffle_epi8(t.low[3], n3))));
    sumHigh = _mm256_xor_si256(
        sumHigh,
        _mm256_xor_si256(_mm256_xor_si256(_mm256_shuffle_epi8(t.high[0], n0), _mm256_shuffle_epi8(t.high[1], n1)),
                         _mm256_xor_si256(_mm256_shuffle_epi8(t.high[2], n2), _mm256_shuffle_epi8(t.high[3], n3))));
}

AVX2_TARGET inline __m256i load(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// dest += the sum of factors[i] * sources[i] for N sources, each 128-byte block's sums kept in
// registers while the N sources pass.
template <std::size_t N>
AVX2_TARGET void planesOf(const Gf16::PreparedFactor* factors, const char* const* from, char* dest, std::size_t bytes) {
    NibbleTables tables[N];
    for (std::size_t i = 0; i < N; ++i)
        tables[i] = tablesOf(factors[i].form);
    for (std::size_t at = 0; at + 128 <= bytes; at += 128) {
        __m256i low0 = load(dest + at), low1 = load(dest + at + 32);
        __m256i high0 = load(dest + at + 64), high1 = load(dest + at + 96);
        for (std::size_t i = 0; i < N; ++i) {
            const char* source = from[i] + at;
            addProducts(tables[i], load(source), load(source + 64), low0, high0);
            addProducts(tables[i], load(source + 32), load(source + 96), low1, high1);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + at), low0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + at + 32), low1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + at + 64), high0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest + at + 96), high1);
    }
}

} // namespace

namespace Gf16RegionAvx2 {

bool available() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

Gf16::FactorForm formOf(std::uint16_t factor) {
    const Gf16::BitProducts products = Gf16::bitProducts(factor);
    Gf16::FactorForm form{};
    static_assert(sizeof form == sizeof products);
    std::memcpy(form.data(), products.data(), sizeof products);
    return form;
}

// Each block of 64 words becomes the low bytes of its words in order, then their high bytes: the
// same layout as the GFNI kernel's.
AVX2_TARGET void toPlanes(void* bytes, std::size_t size) {
    char* const data = static_cast<char*>(bytes);
    const __m256i lowThenHigh = _mm256_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15, 0, 2, 4, 6, 8,
                                                 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
    for (std::size_t at = 0; at + 128 <= size; at += 128) {
        __m256i halves[4]; // per 16 words: their low bytes, then their high bytes
        for (int q = 0; q < 4; ++q) {
            const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + 32 * q));
            halves[q] = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(words, lowThenHigh), 0xD8);
        }
        auto* out = reinterpret_cast<__m256i*>(data + at);
        _mm256_storeu_si256(out, _mm256_permute2x128_si256(halves[0], halves[1], 0x20));
        _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(halves[2], halves[3], 0x20));
        _mm256_storeu_si256(out + 2, _mm256_permute2x128_si256(halves[0], halves[1], 0x31));
        _mm256_storeu_si256(out + 3, _mm256_permute2x128_si256(halves[2], halves[3], 0x31));
    }
}

AVX2_TARGET void fromPlanes(void* bytes, std::size_t size) {
    char* const data = static_cast<char*>(bytes);
    for (std::size_t at = 0; at + 128 <= size; at += 128) {
        auto* block = reinterpret_cast<__m256i*>(data + at);
        const __m256i low[2] = {_mm256_loadu_si256(block), _mm256_loadu_si256(block + 1)};
        const __m256i high[2] = {_mm256_loadu_si256(block + 2), _mm256_loadu_si256(block + 3)};
        for (int half = 0; half < 2; ++half) {
            // Lane by lane: words 0-7 and 16-23 of the half, then words 8-15 and 24-31.
            const __m256i first = _mm256_unpacklo_epi8(low[half], high[half]);
            const __m256i second = _mm256_unpackhi_epi8(low[half], high[half]);
            _mm256_storeu_si256(block + 2 * half, _mm256_permute2x128_si256(first, second, 0x20));
            _mm256_storeu_si256(block + 2 * half + 1, _mm256_permute2x128_si256(first, second, 0x31));
        }
    }
}

void multiplyAdd(const Gf16::PreparedFactor* factors, const char* const* sources, std::size_t count, char* dest,
                 std::size_t bytes) {
    inBatchesOfFour(count, [&](auto batch, std::size_t first) {
        planesOf<decltype(batch)::value>(factors + first, sources + first, dest, bytes);
    });
}

} // namespace Gf16RegionAvx2
