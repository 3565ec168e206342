/*
 * Checks the GF(2^16) arithmetic of the recovery code against plainProduct, a bit-by-bit
 * reference, covering single products, inverses, the table of input constants, and region
 * multiplies in both the add and overwrite modes. Byte-level tests instead take
 * Gf16Region::library as the oracle, both for the vector kernel (where the processor has it) and
 * for every plane-layout kernel. The plane tests convert each source and the accumulator to planes
 * in place, sum into it, convert it back, and then compare with the library's sums made in the
 * ordinary layout.
 */
#include "engine/recovery/Gf16.h"
#include "engine/recovery/Gf16Region.h"
#include "engine/recovery/RecoveryCode.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Carry-less multiplication reduced by the field's polynomial, bit by bit.
std::uint16_t plainProduct(std::uint32_t a, std::uint32_t b) {
    // a has at most 16 bits and is shifted by at most 15, so every partial product fits the 32-bit
    // accumulator before reduction.
    std::uint32_t product = 0;
    for (int bit = 0; bit < 16; ++bit) {
        if (b & (1u << bit))
            product ^= a << bit;
    }
    // Reduces from the top bit down: each set bit at 16 or above is cleared by XORing in the
    // 17-bit polynomial shifted onto it, and the lower bits it flips are met by later iterations.
    // For 2 * 0x8000 = 0x10000, bit 16 is set, and XOR with 0x1100B leaves 0x100B.
    for (int bit = 31; bit >= 16; --bit) {
        if (product & (1u << bit))
            product ^= 0x1100Bu << (bit - 16);
    }
    // Once the loop ends, bits 16 to 31 are all clear, so the cast drops nothing.
    return static_cast<std::uint16_t>(product);
}

// Zero has no inverse, and the code is expected to return 0 for it; every one of the 65535 other
// elements is checked, and ASSERT stops at the first failure.
TEST(Gf16, EveryInverseTimesItsElementIsOne) {
    EXPECT_EQ(Gf16::inverse(0), 0);
    for (std::uint32_t a = 1; a < 65536; ++a)
        ASSERT_EQ(plainProduct(a, Gf16::inverse(static_cast<std::uint16_t>(a))), 1) << a;
}

TEST(Gf16, ProductsMatchThePlainReference) {
    // Zero, the identity, top bits and products that overflow into the reduction, each checked
    // against the reference.
    const std::uint16_t cases[][2] = {{0, 0}, {0, 1234},   {1, 1},           {1, 0xFFFF},      {2, 0x8000},
                                      {3, 7}, {0x100B, 2}, {0xFFFF, 0xFFFF}, {0x8000, 0x8000}, {12345, 54321}};
    for (const auto& c : cases)
        EXPECT_EQ(Gf16::multiply(c[0], c[1]), plainProduct(c[0], c[1])) << c[0] << " * " << c[1];
    EXPECT_EQ(Gf16::multiply(2, 0x8000), 0x100B); // x^16 reduces to the polynomial's low part
    // A fixed seed, so that a failure repeats with the same pairs.
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        const std::uint16_t a = static_cast<std::uint16_t>(random());
        const std::uint16_t b = static_cast<std::uint16_t>(random());
        ASSERT_EQ(Gf16::multiply(a, b), plainProduct(a, b)) << a << " * " << b;
    }
}

TEST(Gf16, InputConstantsAreThePowersOfTwoOfFullOrder) {
    const std::uint16_t first[] = {2, 4, 16, 128, 256, 2048, 8192, 16384, 4107, 32856, 17132};
    for (std::size_t i = 0; i < std::size(first); ++i)
        EXPECT_EQ(RecoveryCode::inputConstant(i), first[i]) << i;
    // Indices up to 32767 are valid, and the next one must throw std::out_of_range.
    EXPECT_NO_THROW(RecoveryCode::inputConstant(32767));
    EXPECT_THROW(RecoveryCode::inputConstant(32768), std::out_of_range);
}

TEST(Gf16, RegionMultiplyMatchesWordByWordProducts) {
    std::mt19937 random(11);
    // Lengths around the vector code's block sizes, and an offset start.
    for (const std::size_t words : {1u, 7u, 8u, 31u, 64u, 1000u, 4099u}) {
        for (const std::size_t start : {0u, 1u}) {
            // 5000 words hold the longest run (4099) plus the offset of 1; with alignas(64), start
            // 0 is vector-aligned and start 1 is two bytes off it.
            alignas(64) static std::uint16_t source[5000], dest[5000];
            std::vector<std::uint16_t> before(words);
            for (std::size_t i = 0; i < words; ++i) {
                source[start + i] = static_cast<std::uint16_t>(random());
                // before keeps dest's old words, so the add mode can be checked as old XOR
                // product.
                dest[start + i] = before[i] = static_cast<std::uint16_t>(random());
            }
            // OR with 1 keeps the factor nonzero.
            const std::uint16_t factor = static_cast<std::uint16_t>(random() | 1);
            Gf16::multiplyRegion(factor, source + start, dest + start, words * 2, true);
            for (std::size_t i = 0; i < words; ++i)
                ASSERT_EQ(dest[start + i], before[i] ^ plainProduct(factor, source[start + i]))
                    << words << " words from " << start << ", word " << i;
            // In overwrite mode dest holds just the product, whatever the add call left there.
            Gf16::multiplyRegion(factor, source + start, dest + start, words * 2, false);
            for (std::size_t i = 0; i < words; ++i)
                ASSERT_EQ(dest[start + i], plainProduct(factor, source[start + i]));
        }
    }
}

TEST(Gf16, OurKernelsRegionProductsEqualTheLibrarys) {
    if (!Gf16Region::kernelAvailable())
        GTEST_SKIP() << "the processor has no AVX-512 with GFNI";
    std::mt19937 random(13);
    // 4096 + 66 bytes, i.e. whole 64-byte vectors and then a tail of 66.
    const std::size_t size = 4096 + 66;
    std::vector<std::uint8_t> source(size), before(size), ours(size), library(size);
    for (std::uint8_t& byte : source)
        byte = static_cast<std::uint8_t>(random());
    for (std::uint8_t& byte : before)
        byte = static_cast<std::uint8_t>(random());
    // Factors whose bits reach every row of the matrices, and lengths around a vector's 64 bytes.
    std::vector<std::uint16_t> factors = {0, 1, 2, 3, 0x00FF, 0x0100, 0x100B, 0x8000, 0xFF00, 0xFFFF};
    for (int i = 0; i < 20; ++i)
        factors.push_back(static_cast<std::uint16_t>(random()));
    for (const std::uint16_t factor : factors) {
        // Every length is even (whole words); 62, 66 and 126 end short of, just past, or inside a
        // 64-byte vector.
        for (const std::size_t bytes : {2u, 62u, 64u, 66u, 126u, 4096u + 66u}) {
            for (const bool add : {false, true}) {
                // Both destinations start from the same bytes, so any difference comes from the
                // kernels.
                ours = before;
                library = before;
                Gf16Region::kernel(factor, source.data(), ours.data(), bytes, add);
                Gf16Region::library(factor, source.data(), library.data(), bytes, add);
                ASSERT_EQ(ours, library) << "factor " << factor << ", " << bytes << " bytes, add " << add;
            }
        }
    }
}

// Every kernel of sums in the plane layout the processor runs (GFNI, AVX2), and the one Gf16
// chooses (the plain layout where there is none).
std::vector<Gf16Region::PlaneKernel> planeKernelsToTest() {
    // The kernels the processor runs, plus one assembled from Gf16's own functions, so the path
    // Gf16 picks is tested as well.
    std::vector<Gf16Region::PlaneKernel> kernels = Gf16Region::planeKernels();
    kernels.push_back({"chosen", [](std::uint16_t factor) { return Gf16::prepareFactor(factor).form; }, Gf16::toPlanes,
                       Gf16::fromPlanes, Gf16::multiplyAddPlanes});
    return kernels;
}

// The plane layout is the same whichever kernel makes it: per 128 bytes the low bytes of the 64
// words, then their high bytes; and back again.
TEST(Gf16, EveryKernelLaysOutThePlanesAlike) {
    std::mt19937 random(19);
    std::vector<char> words(3 * 128);
    for (char& byte : words)
        byte = static_cast<char>(random());
    std::vector<char> planes(words.size());
    // The expected layout, built by hand: within each 128-byte block the even (low) bytes come
    // first, then the odd ones.
    for (std::size_t block = 0; block < words.size(); block += 128) {
        for (std::size_t word = 0; word < 64; ++word) {
            planes[block + word] = words[block + 2 * word];
            planes[block + 64 + word] = words[block + 2 * word + 1];
        }
    }
    for (const Gf16Region::PlaneKernel& kernel : Gf16Region::planeKernels()) {
        SCOPED_TRACE(kernel.name);
        std::vector<char> bytes = words;
        // The conversions work in place; fromPlanes must undo toPlanes exactly.
        kernel.toPlanes(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, planes);
        kernel.fromPlanes(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, words);
    }
}

// The sum of many regions into one, in the kernel's plane layout (there and back again), equals
// the library's products one by one, for counts around the kernels' batch of sources, a few
// blocks, and factors whose bits reach every table and matrix.
TEST(Gf16, EveryKernelsSumOfRegionsInPlanesEqualsTheLibrarysProducts) {
    std::mt19937 random(17);
    for (const Gf16Region::PlaneKernel& kernel : planeKernelsToTest()) {
        SCOPED_TRACE(kernel.name);
        // Declared once per kernel, the list is consumed from the back across every count and
        // length: count 1 takes four factors and count 3 takes six, which empties it, and all
        // later factors are random.
        std::vector<std::uint16_t> chosen = {0, 1, 2, 0x000F, 0x00F0, 0x0F00, 0xF000, 0x100B, 0x8000, 0xFFFF};
        for (const std::size_t count : {1u, 3u, 4u, 5u, 9u, 17u}) {
            for (const std::size_t bytes : {128u, 256u, 4096u, 4096u + 128u}) {
                std::vector<std::vector<char>> sources(count, std::vector<char>(bytes));
                std::vector<Gf16::PreparedFactor> factors;
                for (std::vector<char>& source : sources) {
                    for (char& byte : source)
                        byte = static_cast<char>(random());
                    const std::uint16_t factor = chosen.empty() ? static_cast<std::uint16_t>(random()) : chosen.back();
                    if (!chosen.empty())
                        chosen.pop_back();
                    // Each factor is paired with the kernel's own prepared form of it, which
                    // multiplyAdd reads.
                    factors.push_back({factor, kernel.formOf(factor)});
                }
                std::vector<char> expected(bytes);
                for (char& byte : expected)
                    byte = static_cast<char>(random());
                std::vector<char> summed = expected;
                // The expectation: one library multiply-add per source, all in the ordinary
                // layout.
                for (std::size_t i = 0; i < count; ++i)
                    Gf16Region::library(factors[i].factor, sources[i].data(), expected.data(), bytes, true);
                std::vector<const char*> pointers;
                for (std::vector<char>& source : sources) {
                    // Sources are turned into planes in place, and only then are their pointers
                    // handed to the kernel.
                    kernel.toPlanes(source.data(), bytes);
                    pointers.push_back(source.data());
                }
                kernel.toPlanes(summed.data(), bytes);
                // A single call sums every source times its factor into summed, which must already
                // be in plane layout.
                kernel.multiplyAdd(factors.data(), pointers.data(), count, summed.data(), bytes);
                kernel.fromPlanes(summed.data(), bytes);
                ASSERT_EQ(summed, expected) << count << " sources, " << bytes << " bytes";
            }
        }
    }
}

} // namespace
