/*
 * Checks crc32Update and crc32Zeros against zlib's crc32 as the reference. Start offsets 0 to 16
 * with every length below 300 cover unaligned starts and short tails. Continuing from an earlier
 * CRC covers long runs with tails, and constant fills are checked too. crc32Zeros must match zlib
 * run over that many actual zero bytes.
 */
#include "engine/integrity/Crc32.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>
#include <zlib.h>

namespace {

std::uint32_t zlibReference(std::uint32_t crc, const unsigned char* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(::crc32(crc, bytes, static_cast<uInt>(size)));
}

TEST(Crc32, MatchesZlibForEveryLengthAndStartAroundTheFoldedBlocks) {
    std::mt19937 random(5);
    std::vector<unsigned char> bytes(70000);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    // Each start offset from 0 to 16 combined with each length from 0 to 299 shifts both the
    // alignment and the leftover tail.
    for (std::size_t start = 0; start < 17; ++start) {
        for (std::size_t size = 0; size < 300; ++size)
            ASSERT_EQ(crc32Update(0, bytes.data() + start, size), zlibReference(0, bytes.data() + start, size))
                << size << " bytes from " << start;
    }
    // Continued from a CRC so far, over lengths that leave a tail.
    for (const std::size_t size : {64u, 65u, 4096u, 65535u, 69000u}) {
        // The CRC of the first 7 bytes seeds each continuation, so the data that follows starts at
        // an unaligned address.
        const std::uint32_t head = zlibReference(0, bytes.data(), 7);
        EXPECT_EQ(crc32Update(head, bytes.data() + 7, size), zlibReference(head, bytes.data() + 7, size)) << size;
    }
    // All ones and all zeros, where a wrong constant shows at once.
    for (const unsigned char fill : {0x00, 0xFF}) {
        const std::vector<unsigned char> same(1000, fill);
        EXPECT_EQ(crc32Update(0, same.data(), same.size()), zlibReference(0, same.data(), same.size())) << int(fill);
    }
}

TEST(Crc32, ZerosAppendedWithoutReadingThemAsIfRead) {
    const std::vector<unsigned char> zeros(100000, 0);
    const unsigned char head[] = "slice";
    const std::uint32_t crc = zlibReference(0, head, 5);
    // A count of 0 must return the CRC unchanged, and 99999 checks a long run against bytes that
    // were actually read.
    for (const std::size_t count : {0u, 1u, 3u, 64u, 99999u})
        EXPECT_EQ(crc32Zeros(crc, static_cast<std::int64_t>(count)), zlibReference(crc, zeros.data(), count)) << count;
}

} // namespace
