#include "engine/EngineTestSupport.h"

#include "engine/io/ByteRing.h"
#include "engine/naming/PartNaming.h"
#include "engine/recovery/RecoverySetWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace {

constexpr std::int64_t SliceSize = 20000;

std::string partName(int number) {
    return "data.bin" + PartExtension(number);
}

// Streams `contents` through a ring with the writer's lanes, `step` bytes at a time, and finishes
// the set: 0 or the errno.
int streamThrough(RecoverySetWriter& writer, const std::vector<std::string>& contents, std::size_t step,
                  const std::function<bool()>& stopRequested = {}) {
    if (const int error = writer.begin(); error != 0)
        return error;
    {
        ByteRing ring(writer.lanes());
        for (const std::string& bytes : contents) {
            for (std::size_t at = 0; at < bytes.size(); at += step) {
                if (!ring.put(bytes.data() + at, std::min(step, bytes.size() - at)))
                    return ring.failure().error;
            }
            if (!ring.endFile())
                return ring.failure().error;
        }
        if (const LaneFailure failure = ring.finish(); failure.error != 0)
            return failure.error;
    }
    return writer.finish(stopRequested);
}

// Writes four files (the last short and odd) and their recovery set with `sumsInMemory` bytes for the sums, the bytes
// handed over in chunks of 7000; the writer's result.
int writeSet(const TempDir& folder, std::size_t sumsInMemory) {
    const std::string source = scrambledBytes(3 * SliceSize + 7777);
    std::vector<RecoveryInputFile> files;
    std::vector<std::string> contents;
    for (std::int64_t start = 0; start < static_cast<std::int64_t>(source.size()); start += SliceSize) {
        const std::string name = "data.bin" + PartExtension(start / SliceSize + 1);
        contents.push_back(source.substr(static_cast<std::size_t>(start), SliceSize));
        writeFile(folder / name, contents.back());
        const std::int64_t length = static_cast<std::int64_t>(contents.back().size());
        files.push_back({name, length, Md5::of(contents.back().data(), std::min<std::size_t>(16384, length))});
    }
    RecoverySetWriter writer(folder.path().string() + "/", "data.bin", files, SliceSize, 3, sumsInMemory);
    return streamThrough(writer, contents, 7000);
}

TEST(RecoverySetWriter, TheSetIsTheSameWhereverTheSumsAreKept) {
    TempDir inMemory;
    ASSERT_EQ(writeSet(inMemory, std::size_t{1} << 20), 0);
    ASSERT_EQ(runIn(inMemory.path().string(), "par2 verify -q data.bin.par2").exitCode, 0);
    const std::vector<std::string> names = namesIn(inMemory.path());
    // Nothing in memory; and the first 8 KiB of each of the three slices.
    for (const std::size_t budget : {std::size_t{0}, std::size_t{3 * 8192}}) {
        SCOPED_TRACE(budget);
        TempDir folder;
        ASSERT_EQ(writeSet(folder, budget), 0);
        ASSERT_EQ(namesIn(folder.path()), names);
        for (const std::string& name : names)
            EXPECT_TRUE(sameBytes(readFile(folder / name), readFile(inMemory / name))) << name;
    }
}

TEST(RecoverySetWriter, AStoppedSplitLeavesNoRecoveryFiles) {
    TempDir source;
    TempDir parts;
    writeScrambledFile(source / "data.bin", 5 * 1024 * 1024);
    SplitRequest request = splitRequest(source / "data.bin", parts.path().string(), 1024 * 1024, std::nullopt);
    request.recoveryParts = 2;
    ScriptedHost host;
    host.stopOnCall = 3;
    EXPECT_EQ(splitFile(request, host).outcome, OperationOutcome::Stopped);
    // The parts begun, and nothing else: no volume, finished or not.
    for (const std::string& name : namesIn(parts.path()))
        EXPECT_EQ(name.find("par2"), std::string::npos) << name;
    EXPECT_FALSE(namesIn(parts.path()).empty());
}

// Writes four files of 7000 bytes (the last short) with slices of 2000 bytes and 7 recovery
// slices, the later windows read back from memory; a byte of the second file read back at
// `spoilAt` differs from the one streamed past. The writer's result.
int writeInWindows(const TempDir& folder, const std::string& source, std::size_t budget, std::int64_t spoilAt,
                   const std::function<bool()>& stopRequested = {}) {
    std::vector<RecoveryInputFile> files;
    std::vector<std::string> contents;
    for (std::size_t start = 0; start < source.size(); start += 7000) {
        contents.push_back(source.substr(start, 7000));
        const std::string& bytes = contents.back();
        files.push_back({partName(static_cast<int>(start / 7000) + 1), static_cast<std::int64_t>(bytes.size()),
                         Md5::of(bytes.data(), std::min<std::size_t>(16384, bytes.size()))});
    }
    const auto readBack = [&](std::size_t file, std::int64_t offset, char* bytes, std::size_t size) {
        std::memcpy(bytes, contents[file].data() + offset, size);
        if (spoilAt >= offset && spoilAt < offset + static_cast<std::int64_t>(size) && file == 1)
            bytes[spoilAt - offset] ^= 1;
        return LaneFailure{};
    };
    RecoverySetWriter writer(folder.path().string() + "/", "data.bin", files, 2000, 7, budget, readBack);
    return streamThrough(writer, contents, 3001, stopRequested);
}

// Windows of 128 bytes, the least there are: 16 of them per slice of 2000 bytes.
constexpr std::size_t ManyWindows = 64 * (7 + 16);

// The writer's set is the same whether its sums fit in one window or take many, the later ones
// summed from the files read back; bytes read back that are not those streamed fail it.
TEST(RecoverySetWriter, TheSetIsTheSameInOneWindowOrManyAndReadBackIsChecked) {
    const std::string source = scrambledBytes(3 * 7000 + 555);
    TempDir oneWindow;
    ASSERT_EQ(writeInWindows(oneWindow, source, std::size_t{1} << 20, -1), 0);
    for (int number = 1; number <= 4; ++number)
        writeFile(oneWindow / partName(number), source.substr(static_cast<std::size_t>(number - 1) * 7000, 7000));
    ASSERT_EQ(runIn(oneWindow.path().string(), "par2 verify -q data.bin.par2").exitCode, 0);
    TempDir manyWindows;
    ASSERT_EQ(writeInWindows(manyWindows, source, ManyWindows, -1), 0);
    for (const std::string& name : namesIn(manyWindows.path()))
        EXPECT_TRUE(sameBytes(readFile(manyWindows / name), readFile(oneWindow / name))) << name;
    // A byte read back that differs from the one streamed past, in a later window.
    TempDir spoiled;
    EXPECT_EQ(writeInWindows(spoiled, source, ManyWindows, 2000 + 700, {}), EIO);
    EXPECT_TRUE(namesIn(spoiled.path()).empty());
}

// The stop question is asked as the later windows are read back and summed, and a stop at any
// of them leaves no recovery file, finished or not.
TEST(RecoverySetWriter, AStopWhileTheLaterWindowsAreSummedLeavesNoRecoveryFile) {
    const std::string source = scrambledBytes(3 * 7000 + 555);
    int questions = 0;
    TempDir whole;
    ASSERT_EQ(writeInWindows(whole, source, ManyWindows, -1, [&] { return ++questions, false; }), 0);
    // At least one question per slice read back: nine slices of 2000 bytes have 15 later windows.
    EXPECT_GE(questions, 9 * 15);
    for (const int stopAt : {1, 2, questions / 2, questions}) {
        SCOPED_TRACE(stopAt);
        int asked = 0;
        TempDir folder;
        EXPECT_EQ(writeInWindows(folder, source, ManyWindows, -1, [&] { return ++asked == stopAt; }), ECANCELED);
        EXPECT_EQ(asked, stopAt);
        EXPECT_TRUE(namesIn(folder.path()).empty());
    }
}

TEST(ByteRing, EveryLaneSeesEveryChunkInOrderAndTheFirstFailureStopsTheProducer) {
    std::vector<std::string> seen(2);
    const auto record = [&](std::size_t lane, std::size_t failAt) {
        return [&, lane, failAt](const LaneChunk& chunk) -> LaneFailure {
            seen[lane].append(chunk.data, chunk.size);
            if (seen[lane].size() >= failAt)
                return {ENOSPC, "lane " + std::to_string(lane)};
            return {};
        };
    };
    const std::string bytes = scrambledBytes(100 * 64);
    {
        ByteRing ring({record(0, SIZE_MAX), record(1, SIZE_MAX)}, 3, 64);
        for (std::size_t at = 0; at < bytes.size(); at += 64) {
            std::size_t room = 0;
            char* buffer = ring.room(room);
            ASSERT_NE(buffer, nullptr);
            ASSERT_EQ(room, 64u);
            std::memcpy(buffer, bytes.data() + at, 64);
            ring.fill(64);
        }
        EXPECT_EQ(ring.finish().error, 0);
        EXPECT_EQ(seen[0], bytes);
        EXPECT_EQ(seen[1], bytes);
    }
    seen.assign(2, {});
    ByteRing ring({record(0, SIZE_MAX), record(1, 640)}, 3, 64);
    bool producerStopped = false;
    for (std::size_t at = 0; at < bytes.size() && !producerStopped; at += 64)
        producerStopped = !ring.put(bytes.data() + at, 64);
    EXPECT_TRUE(producerStopped);
    const LaneFailure failure = ring.finish();
    EXPECT_EQ(failure.error, ENOSPC);
    EXPECT_EQ(failure.path, "lane 1");
    EXPECT_EQ(ring.failure().path, "lane 1");
}

// Bytes put in pieces of any size reach the lanes in whole buffers, but for a file's last chunk,
// each with its file, its offset in it and a zero after its bytes (a word's padding).
TEST(ByteRing, ChunksFillTheirBuffersAndEndWithTheirFile) {
    struct Seen {
        std::size_t size, file;
        std::int64_t offset;
        bool endsFile;
        char after;
    };
    std::vector<Seen> seen;
    {
        ByteRing ring(
            {[&](const LaneChunk& chunk) {
                seen.push_back({chunk.size, chunk.file, chunk.offset, chunk.endsFile, chunk.data[chunk.size]});
                return LaneFailure{};
            }},
            2, 10);
        const std::string bytes(23, 'x');
        for (std::size_t at = 0; at < bytes.size(); at += 3)
            ASSERT_TRUE(ring.put(bytes.data() + at, std::min<std::size_t>(3, bytes.size() - at)));
        ASSERT_TRUE(ring.endFile());
        ASSERT_TRUE(ring.endFile()); // an empty file
        ASSERT_TRUE(ring.put(bytes.data(), 10));
        ASSERT_TRUE(ring.endFile());
        ASSERT_EQ(ring.finish().error, 0);
    }
    const std::vector<std::tuple<std::size_t, std::size_t, std::int64_t, bool>> expected = {
        {10, 0, 0, false}, {10, 0, 10, false}, {3, 0, 20, true}, {0, 1, 0, true}, {10, 2, 0, false}, {0, 2, 10, true}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(std::tie(seen[i].size, seen[i].file, seen[i].offset, seen[i].endsFile), expected[i]) << i;
        EXPECT_EQ(seen[i].after, 0) << i;
    }
}

} // namespace
