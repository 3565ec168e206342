/*
 * Checks that ChunkCopier, copying between descriptors, takes exactly the limited range and then
 * the rest, and reports correctly whether it reached the end. It also checks that the host's stop
 * question comes at least once every Chunk bytes. Every size case runs against outputs opened both
 * ways, so both copy paths are covered. One ScriptedHost serves both copies. Its counter and its
 * recorded stop-question values are summed and checked across the pair.
 */
#include "engine/EngineTestSupport.h"

#include "engine/io/ChunkCopier.h"
#include "engine/io/FileHandle.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

namespace {

// The largest rise in the host's counter allowed between two stop questions.
constexpr std::int64_t Chunk = ChunkCopier::MaxChunk;
// Made signed to match the sizes, so cases can sit one byte either side of the buffer size.
constexpr auto Buffer = static_cast<std::int64_t>(ChunkSize);

// No limit means copy until the input ends.
struct CopyCase {
    std::int64_t inputSize;
    std::optional<std::int64_t> limit;
};

// Gives each parameter a readable form in gtest's failure output.
std::ostream& operator<<(std::ostream& out, const CopyCase& c) {
    return out << c.inputSize << " bytes, limit " << (c.limit ? std::to_string(*c.limit) : "none");
}

enum class CopyPath { Kernel, Buffer };

std::ostream& operator<<(std::ostream& out, CopyPath way) {
    return out << (way == CopyPath::Kernel ? "kernel" : "buffer");
}

FileHandle openOutputFile(const std::string& path, CopyPath way) {
    // The kernel refuses to copy into a file opened for appending, so the buffer takes over.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | (way == CopyPath::Buffer ? O_APPEND : 0);
    return FileHandle(::open(path.c_str(), flags, 0644), path);
}

class CopyAroundChunkEdges : public ::testing::TestWithParam<std::tuple<CopyCase, CopyPath>> {};

// A limited copy followed by one to the end, as a split does it: both pieces hold exactly their
// bytes, and the host is asked about stopping at least once per chunk.
TEST_P(CopyAroundChunkEdges, CopiesExactlyTheRangeAndAsksAfterEveryChunk) {
    // Both copies read `in` through one descriptor, so the second starts where the first stopped.
    const auto& [c, way] = GetParam();
    TempDir dir;
    const std::string input = writeScrambledFile(dir / "in", c.inputSize);
    FileHandle in;
    ASSERT_EQ(openForReading(dir / "in", in), 0);
    FileHandle first = openOutputFile(dir / "first", way);
    FileHandle rest = openOutputFile(dir / "rest", way);
    ASSERT_TRUE(first.isOpen() && rest.isOpen());
    ScriptedHost host;
    // Reset so that after both copies it holds the input's whole size.
    host.counter = 0;
    ChunkCopier copier(host);

    const ChunkCopier::Result head = copier.copy(in.fd(), first.fd(), c.limit);
    const ChunkCopier::Result tail = copier.copy(in.fd(), rest.fd(), std::nullopt);

    // For CopyCase{2 * Chunk + 3, Chunk + 1}, the head is Chunk + 1 and the tail is Chunk + 2.
    const std::int64_t expectedHead = c.limit ? std::min(*c.limit, c.inputSize) : c.inputSize;
    EXPECT_EQ(head.copied, expectedHead);
    // A limit equal to the size, as in {Chunk, Chunk}, copies everything yet must not report the
    // end; only a missing or larger limit does.
    EXPECT_EQ(head.reachedEnd, !c.limit || *c.limit > c.inputSize);
    EXPECT_EQ(tail.copied, c.inputSize - expectedHead);
    EXPECT_TRUE(tail.reachedEnd);
    for (const ChunkCopier::Result& result : {head, tail}) {
        EXPECT_FALSE(result.stopped);
        EXPECT_EQ(result.readError, 0);
        EXPECT_EQ(result.writeError, 0);
    }
    ASSERT_EQ(first.close(), 0);
    ASSERT_EQ(rest.close(), 0);
    EXPECT_TRUE(sameBytes(readFile(dir / "first"), input.substr(0, expectedHead)));
    EXPECT_TRUE(sameBytes(readFile(dir / "rest"), input.substr(expectedHead)));
    EXPECT_EQ(host.counter, c.inputSize);
    std::int64_t asked = 0;
    // Each gap between successive question counters must stay within Chunk; the final counter
    // equal to the size shows a question after the last bytes.
    for (const std::int64_t counter : host.counterAtStopQuestions) {
        EXPECT_LE(counter - asked, Chunk);
        asked = counter;
    }
    EXPECT_EQ(asked, c.inputSize);
}

// Sizes sit at and around Buffer and Chunk, with limits on and beside them, each crossed with both
// output paths.
INSTANTIATE_TEST_SUITE_P(
    Engine, CopyAroundChunkEdges,
    ::testing::Combine(::testing::Values(CopyCase{0, std::nullopt}, CopyCase{Buffer - 1, std::nullopt},
                                         CopyCase{Buffer + 1, Buffer}, CopyCase{Chunk, std::nullopt},
                                         CopyCase{Chunk, Chunk}, CopyCase{Chunk + 1, Chunk}, CopyCase{Chunk - 1, Chunk},
                                         CopyCase{2 * Chunk + 3, Chunk + 1}, CopyCase{2 * Chunk, 2 * Chunk - 1}),
                       ::testing::Values(CopyPath::Kernel, CopyPath::Buffer)));

} // namespace
