#include "engine/recovery/Gf16.h"
#include "engine/recovery/Gf16Region.h"
#include "engine/recovery/RecoveryCode.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Carry-less multiplication reduced by the field's polynomial, bit by bit.
std::uint16_t plainProduct(std::uint32_t a, std::uint32_t b) {
    std::uint32_t product = 0;
    for (int bit = 0; bit < 16; ++bit) {
        if (b & (1u << bit))
            product ^= a << bit;
    }
    for (int bit = 31; bit >= 16; --bit) {
        if (product & (1u << bit))
            product ^= 0x1100Bu << (bit - 16);
    }
    return static_cast<std::uint16_t>(product);
}

TEST(Gf16, EveryInverseTimesItsElementIsOne) {
    EXPECT_EQ(Gf16::inverse(0), 0);
    for (std::uint32_t a = 1; a < 65536; ++a)
        ASSERT_EQ(plainProduct(a, Gf16::inverse(static_cast<std::uint16_t>(a))), 1) << a;
}

TEST(Gf16, ProductsMatchThePlainReference) {
    const std::uint16_t cases[][2] = {{0, 0}, {0, 1234},   {1, 1},           {1, 0xFFFF},      {2, 0x8000},
                                      {3, 7}, {0x100B, 2}, {0xFFFF, 0xFFFF}, {0x8000, 0x8000}, {12345, 54321}};
    for (const auto& c : cases)
        EXPECT_EQ(Gf16::multiply(c[0], c[1]), plainProduct(c[0], c[1])) << c[0] << " * " << c[1];
    EXPECT_EQ(Gf16::multiply(2, 0x8000), 0x100B); // x^16 reduces to the polynomial's low part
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
    EXPECT_NO_THROW(RecoveryCode::inputConstant(32767));
    EXPECT_THROW(RecoveryCode::inputConstant(32768), std::out_of_range);
}

TEST(Gf16, RegionMultiplyMatchesWordByWordProducts) {
    std::mt19937 random(11);
    // Lengths around the vector code's block sizes, and an offset start.
    for (const std::size_t words : {1u, 7u, 8u, 31u, 64u, 1000u, 4099u}) {
        for (const std::size_t start : {0u, 1u}) {
            alignas(64) static std::uint16_t source[5000], dest[5000];
            std::vector<std::uint16_t> before(words);
            for (std::size_t i = 0; i < words; ++i) {
                source[start + i] = static_cast<std::uint16_t>(random());
                dest[start + i] = before[i] = static_cast<std::uint16_t>(random());
            }
            const std::uint16_t factor = static_cast<std::uint16_t>(random() | 1);
            Gf16::multiplyRegion(factor, source + start, dest + start, words * 2, true);
            for (std::size_t i = 0; i < words; ++i)
                ASSERT_EQ(dest[start + i], before[i] ^ plainProduct(factor, source[start + i]))
                    << words << " words from " << start << ", word " << i;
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
        for (const std::size_t bytes : {2u, 62u, 64u, 66u, 126u, 4096u + 66u}) {
            for (const bool add : {false, true}) {
                ours = before;
                library = before;
                Gf16Region::kernel(factor, source.data(), ours.data(), bytes, add);
                Gf16Region::library(factor, source.data(), library.data(), bytes, add);
                ASSERT_EQ(ours, library) << "factor " << factor << ", " << bytes << " bytes, add " << add;
            }
        }
    }
}

// The sum of many regions into one, in the kernel's plane layout (there and back again), equals
// the one-by-one products, for counts around the kernel's batch of sources and a few blocks.
TEST(Gf16, SumOfRegionsInPlanesEqualsTheProductsOneByOne) {
    std::mt19937 random(17);
    for (const std::size_t count : {1u, 3u, 4u, 5u, 9u, 17u}) {
        for (const std::size_t bytes : {128u, 256u, 4096u, 4096u + 128u}) {
            std::vector<std::vector<char>> sources(count, std::vector<char>(bytes));
            std::vector<Gf16::PreparedFactor> factors;
            for (std::vector<char>& source : sources) {
                for (char& byte : source)
                    byte = static_cast<char>(random());
                factors.push_back(Gf16::prepareFactor(static_cast<std::uint16_t>(random())));
            }
            factors[0] = Gf16::prepareFactor(0);
            std::vector<char> expected(bytes);
            for (char& byte : expected)
                byte = static_cast<char>(random());
            std::vector<char> summed = expected;
            for (std::size_t i = 0; i < count; ++i)
                Gf16Region::library(factors[i].factor, sources[i].data(), expected.data(), bytes, true);
            std::vector<const char*> pointers;
            for (std::vector<char>& source : sources) {
                Gf16::toPlanes(source.data(), bytes);
                pointers.push_back(source.data());
            }
            Gf16::toPlanes(summed.data(), bytes);
            Gf16::multiplyAddPlanes(factors.data(), pointers.data(), count, summed.data(), bytes);
            Gf16::fromPlanes(summed.data(), bytes);
            ASSERT_EQ(summed, expected) << count << " sources, " << bytes << " bytes";
        }
    }
}

} // namespace
