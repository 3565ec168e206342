#include "engine/recovery/Gf16Region.h"

#include "engine/recovery/Gf16Batches.h"
#include "engine/recovery/Gf16RegionAvx2.h"

#include <algorithm>
#include <cstring>
extern "C" {
#include <gf_complete.h>
}
#include <immintrin.h>
#include <new>

namespace {

// The library's field, set up once: its default for 16-bit words is the field's polynomial.
gf_t& libraryField() {
    static gf_t field;
    static const bool ready = [] { return gf_init_easy(&field, 16) != 0; }();
    if (!ready)
        throw std::bad_alloc();
    return field;
}

// Multiplying by a constant is linear over GF(2): the 8x8 bit matrix that takes byte `from` of a
// word (0 low, 1 high) to its share of byte `to` of the product, laid out as the affine
// instruction reads it (row of output bit i in byte 7 - i). `products` holds the factor times
// each of the 16 one-bit words, so that a call costs 16 products however short its region. The
// products' bytes are the matrix's columns: transposed, and the rows put in the instruction's order.
std::uint64_t byteMatrix(const Gf16::BitProducts& products, int from, int to) {
    std::uint64_t columns = 0;
    for (int input = 0; input < 8; ++input)
        columns |= static_cast<std::uint64_t>((products[input + 8 * from] >> (8 * to)) & 0xFFu) << (8 * input);
    std::uint64_t t = (columns ^ (columns >> 7)) & 0x00AA00AA00AA00AAull;
    columns ^= t ^ (t << 7);
    t = (columns ^ (columns >> 14)) & 0x0000CCCC0000CCCCull;
    columns ^= t ^ (t << 14);
    t = (columns ^ (columns >> 28)) & 0x00000000F0F0F0F0ull;
    columns ^= t ^ (t << 28);
    return __builtin_bswap64(columns);
}

#define GFNI_TARGET __attribute__((target("avx512f,avx512bw,gfni")))

// The four byte matrices of one factor, and the shuffle that swaps a word's bytes.
struct WordMatrices {
    __m512i lowToLow, highToHigh, highToLow, lowToHigh, swapBytes;
};

// 32 words' products: the low bytes' come from the words as they are, the high bytes' from the
// words with their bytes swapped; a mask puts the odd (high) bytes' matrix in place.
GFNI_TARGET inline __m512i product(__m512i words, const WordMatrices& m) {
    const __mmask64 odd = 0xAAAAAAAAAAAAAAAAull;
    const __m512i swapped = _mm512_shuffle_epi8(words, m.swapBytes);
    __m512i own = _mm512_gf2p8affine_epi64_epi8(words, m.lowToLow, 0);
    own = _mm512_mask_gf2p8affine_epi64_epi8(own, odd, words, m.highToHigh, 0);
    __m512i other = _mm512_gf2p8affine_epi64_epi8(swapped, m.highToLow, 0);
    other = _mm512_mask_gf2p8affine_epi64_epi8(other, odd, swapped, m.lowToHigh, 0);
    return _mm512_xor_si512(own, other);
}

GFNI_TARGET WordMatrices matricesOf(const Gf16::FactorForm& matrices) {
    return {
        _mm512_set1_epi64(static_cast<long long>(matrices[0])), _mm512_set1_epi64(static_cast<long long>(matrices[1])),
        _mm512_set1_epi64(static_cast<long long>(matrices[2])), _mm512_set1_epi64(static_cast<long long>(matrices[3])),
        _mm512_set4_epi32(0x0e0f0c0d, 0x0a0b0809, 0x06070405, 0x02030001)};
}

// The form of a factor for the GFNI kernel: its four byte matrices.
Gf16::FactorForm gfniFormOf(std::uint16_t factor) {
    const Gf16::BitProducts products = Gf16::bitProducts(factor);
    return {byteMatrix(products, 0, 0), byteMatrix(products, 1, 1), byteMatrix(products, 1, 0),
            byteMatrix(products, 0, 1)};
}

GFNI_TARGET WordMatrices matricesOf(std::uint16_t factor) {
    return matricesOf(gfniFormOf(factor));
}

GFNI_TARGET void gfniRegion(std::uint16_t factor, const char* source, char* dest, std::size_t bytes, bool add) {
    const WordMatrices m = matricesOf(factor);
    std::size_t at = 0;
    for (; at + 64 <= bytes; at += 64) {
        __m512i result = product(_mm512_loadu_si512(source + at), m);
        if (add)
            result = _mm512_xor_si512(result, _mm512_loadu_si512(dest + at));
        _mm512_storeu_si512(dest + at, result);
    }
    if (at < bytes) {
        const __mmask64 tail = (~0ull) >> (64 - (bytes - at));
        __m512i result = product(_mm512_maskz_loadu_epi8(tail, source + at), m);
        if (add)
            result = _mm512_xor_si512(result, _mm512_maskz_loadu_epi8(tail, dest + at));
        _mm512_mask_storeu_epi8(dest + at, tail, result);
    }
}

// The plane layout: each 128 bytes (64 words) as the 64 low bytes, then the 64 high bytes, in an
// order of their own; the product of a factor then needs two matrices per plane and no shuffle.
GFNI_TARGET void gfniToPlanes(void* data, std::size_t size) {
    char* const bytes = static_cast<char*>(data);
    const __m512i pairs = _mm512_set4_epi32(0x0f0d0b09, 0x07050301, 0x0e0c0a08, 0x06040200);
    const __m512i lowQwords = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i highQwords = _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1);
    for (std::size_t at = 0; at + 128 <= size; at += 128) {
        const __m512i a = _mm512_shuffle_epi8(_mm512_loadu_si512(bytes + at), pairs);
        const __m512i b = _mm512_shuffle_epi8(_mm512_loadu_si512(bytes + at + 64), pairs);
        _mm512_storeu_si512(bytes + at, _mm512_permutex2var_epi64(a, lowQwords, b));
        _mm512_storeu_si512(bytes + at + 64, _mm512_permutex2var_epi64(a, highQwords, b));
    }
}

GFNI_TARGET void gfniFromPlanes(void* data, std::size_t size) {
    char* const bytes = static_cast<char*>(data);
    const __m512i words = _mm512_set4_epi32(0x0f070e06, 0x0d050c04, 0x0b030a02, 0x09010800);
    const __m512i firstHalf = _mm512_set_epi64(11, 3, 10, 2, 9, 1, 8, 0);
    const __m512i secondHalf = _mm512_set_epi64(15, 7, 14, 6, 13, 5, 12, 4);
    for (std::size_t at = 0; at + 128 <= size; at += 128) {
        const __m512i low = _mm512_loadu_si512(bytes + at);
        const __m512i high = _mm512_loadu_si512(bytes + at + 64);
        _mm512_storeu_si512(bytes + at, _mm512_shuffle_epi8(_mm512_permutex2var_epi64(low, firstHalf, high), words));
        _mm512_storeu_si512(bytes + at + 64,
                            _mm512_shuffle_epi8(_mm512_permutex2var_epi64(low, secondHalf, high), words));
    }
}

// dest += the sum of factors[i] * sources[i] for N sources, all in the plane layout, `bytes` a
// multiple of 128. N is fixed so that the loop unrolls and every matrix stays in a register.
template <std::size_t N>
GFNI_TARGET void gfniPlanesOf(const Gf16::PreparedFactor* factors, const char* const* from, char* dest,
                              std::size_t bytes) {
    __m512i lowToLow[N], highToHigh[N], highToLow[N], lowToHigh[N];
    for (std::size_t i = 0; i < N; ++i) {
        const Gf16::FactorForm& m = factors[i].form;
        lowToLow[i] = _mm512_set1_epi64(static_cast<long long>(m[0]));
        highToHigh[i] = _mm512_set1_epi64(static_cast<long long>(m[1]));
        highToLow[i] = _mm512_set1_epi64(static_cast<long long>(m[2]));
        lowToHigh[i] = _mm512_set1_epi64(static_cast<long long>(m[3]));
    }
    for (std::size_t at = 0; at + 128 <= bytes; at += 128) {
        __m512i low = _mm512_loadu_si512(dest + at);
        __m512i high = _mm512_loadu_si512(dest + at + 64);
#pragma GCC unroll 4
        for (std::size_t i = 0; i < N; ++i) {
            const __m512i sourceLow = _mm512_loadu_si512(from[i] + at);
            const __m512i sourceHigh = _mm512_loadu_si512(from[i] + at + 64);
            low = _mm512_ternarylogic_epi64(low, _mm512_gf2p8affine_epi64_epi8(sourceLow, lowToLow[i], 0),
                                            _mm512_gf2p8affine_epi64_epi8(sourceHigh, highToLow[i], 0), 0x96);
            high = _mm512_ternarylogic_epi64(high, _mm512_gf2p8affine_epi64_epi8(sourceLow, lowToHigh[i], 0),
                                             _mm512_gf2p8affine_epi64_epi8(sourceHigh, highToHigh[i], 0), 0x96);
        }
        _mm512_storeu_si512(dest + at, low);
        _mm512_storeu_si512(dest + at + 64, high);
    }
}

void gfniPlanes(const Gf16::PreparedFactor* factors, const char* const* sources, std::size_t count, char* dest,
                std::size_t bytes) {
    inBatchesOfFour(count, [&](auto batch, std::size_t first) {
        gfniPlanesOf<decltype(batch)::value>(factors + first, sources + first, dest, bytes);
    });
}

bool gfniAvailable() {
    static const bool available =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("gfni");
    return available;
}

std::vector<Gf16Region::PlaneKernel> availablePlaneKernels() {
    std::vector<Gf16Region::PlaneKernel> kernels;
    if (gfniAvailable())
        kernels.push_back({"GFNI", gfniFormOf, gfniToPlanes, gfniFromPlanes, gfniPlanes});
    if (Gf16RegionAvx2::available())
        kernels.push_back({"AVX2", Gf16RegionAvx2::formOf, Gf16RegionAvx2::toPlanes, Gf16RegionAvx2::fromPlanes,
                           Gf16RegionAvx2::multiplyAdd});
    return kernels;
}

} // namespace

namespace Gf16Region {

const std::vector<PlaneKernel>& planeKernels() {
    static const std::vector<PlaneKernel> kernels = availablePlaneKernels();
    return kernels;
}

void library(std::uint16_t factor, const void* source, void* dest, std::size_t bytes, bool add) {
    gf_t& field = libraryField();
    field.multiply_region.w32(&field, const_cast<void*>(source), dest, factor, static_cast<int>(bytes), add ? 1 : 0);
}

bool kernelAvailable() {
    return gfniAvailable();
}

void kernel(std::uint16_t factor, const void* source, void* dest, std::size_t bytes, bool add) {
    gfniRegion(factor, static_cast<const char*>(source), static_cast<char*>(dest), bytes, add);
}

} // namespace Gf16Region
