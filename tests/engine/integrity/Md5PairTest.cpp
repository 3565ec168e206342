#include "engine/EngineTestSupport.h"

#include "engine/integrity/Md5Pair.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The pair's two hashes equal libcrypto's of the same bytes, for slices on 64-byte blocks (the
// joint sweep) and off them, fed in pieces of any size, the slices padded with zeros.
TEST(Md5Pair, BothHashesEqualSingleMd5s) {
    const std::string bytes = scrambledBytes(10000);
    std::mt19937 random(5);
    for (const std::size_t sliceSize : {64u, 128u, 1000u, 4096u, 10000u, 12000u}) {
        SCOPED_TRACE(sliceSize);
        Md5Pair pair;
        std::size_t inSlice = 0;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t piece =
                std::min<std::size_t>({random() % 300 + 1, bytes.size() - at, sliceSize - inSlice});
            pair.update(bytes.data() + at, piece);
            at += piece;
            inSlice += piece;
            if (inSlice == sliceSize || at == bytes.size()) {
                std::string slice = bytes.substr(at - inSlice, inSlice);
                slice.resize(sliceSize, '\0');
                ASSERT_EQ(pair.endSecond(static_cast<std::int64_t>(sliceSize - inSlice)),
                          Md5::of(slice.data(), slice.size()))
                    << "slice ending at " << at;
                inSlice = 0;
            }
        }
        EXPECT_EQ(pair.endFirst(), Md5::of(bytes.data(), bytes.size()));
        EXPECT_EQ(pair.endFirst(), Md5::of("", 0)); // afresh
    }
}

} // namespace
