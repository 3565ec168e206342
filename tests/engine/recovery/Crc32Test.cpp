#include "engine/recovery/Md5.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>
#include <zlib.h>

namespace {

// The folded CRC-32 against zlib's: lengths around the folding's steps (64-byte rounds, 16-byte
// blocks, the bytes left), starts off any alignment, and a CRC carried on.
TEST(Crc32, MatchesZlibAtEveryFoldingStep) {
    std::mt19937 random(20);
    std::vector<unsigned char> bytes(70000);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    for (const std::size_t length : {0, 1, 15, 255, 256, 257, 271, 272, 319, 320, 1000, 4096, 65536, 69000}) {
        for (const std::size_t start : {0, 1, 7, 13}) {
            for (const std::uint32_t carried : {0u, 0xdeadbeefu}) {
                SCOPED_TRACE(testing::Message() << length << " bytes from " << start << ", carried " << carried);
                const auto expected =
                    static_cast<std::uint32_t>(::crc32(carried, bytes.data() + start, static_cast<uInt>(length)));
                EXPECT_EQ(crc32Update(carried, bytes.data() + start, length), expected);
            }
        }
    }
}

} // namespace
