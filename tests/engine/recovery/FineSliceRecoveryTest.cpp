#include "engine/EngineTestSupport.h"

#include "engine/join/JoinFiles.h"
#include "engine/naming/PartNaming.h"
#include "engine/recovery/PositionedIo.h"
#include "engine/recovery/RecoverySetWriter.h"
#include "engine/recovery/SetRepair.h"
#include "engine/split/SplitFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr std::int64_t PartSize = 40000;
constexpr std::int64_t SourceSize = 5 * PartSize + 123; // six parts, the last short and odd

std::string partName(int number) {
    return "data.bin" + PartExtension(number);
}

// Flips one byte at each of `offsets` in a part.
void flipBytes(const TempDir& folder, int number, const std::vector<std::size_t>& offsets) {
    std::string bytes = readFile(folder / partName(number));
    for (const std::size_t at : offsets)
        bytes[at] = static_cast<char>(~bytes[at]);
    writeFile(folder / partName(number), bytes);
}

class FineSliceRecovery : public ::testing::Test {
protected:
    // Splits the source with recovery files of `percent` fine slices; the parts' bytes.
    std::vector<std::string> split(std::int64_t percent) {
        SplitRequest request = splitRequest(m_source / "data.bin", m_parts.path().string(), PartSize, std::nullopt);
        request.recoveryPercent = percent;
        request.checksums = true;
        ScriptedHost host;
        const SplitResult result = splitFile(request, host);
        EXPECT_EQ(result.outcome, OperationOutcome::Completed) << result.error.reason();
        std::vector<std::string> parts;
        for (int number = 1; number <= 6; ++number)
            parts.push_back(readFile(m_parts / partName(number)));
        return parts;
    }

    void expectPartsAre(const std::vector<std::string>& parts) {
        for (int number = 1; number <= 6; ++number)
            EXPECT_TRUE(sameBytes(readFile(m_parts / partName(number)), parts[number - 1])) << partName(number);
    }

    TempDir m_source;
    TempDir m_parts;
    const std::string m_bytes = writeScrambledFile(m_source / "data.bin", SourceSize);
};

// About 2,000 slices of whole words, 10 % of them in recovery slices, in volumes named as par2
// names them (counts doubling, digits as many as the largest number needs); par2 accepts the set and mends bytes
// flipped in every part with it.
TEST_F(FineSliceRecovery, Par2AcceptsTheSetAndRepairsDamageInEveryPart) {
    const std::vector<std::string> parts = split(10);
    // 1,927 slices of 104 bytes, 193 recovery slices.
    const std::vector<std::string> names = namesIn(m_parts.path());
    EXPECT_EQ(std::vector<std::string>(names.begin() + 6, names.end()),
              (std::vector<std::string>{"data.bin.par2", "data.bin.sha256", "data.bin.vol000+01.par2",
                                        "data.bin.vol001+02.par2", "data.bin.vol003+04.par2", "data.bin.vol007+08.par2",
                                        "data.bin.vol015+16.par2", "data.bin.vol031+32.par2", "data.bin.vol063+64.par2",
                                        "data.bin.vol127+66.par2"}));
    EXPECT_EQ(runIn(m_parts.path().string(), "par2 verify -q data.bin.par2").exitCode, 0);
    for (int number = 1; number <= 6; ++number)
        flipBytes(m_parts, number, {7, 90});
    EXPECT_EQ(runIn(m_parts.path().string(), "par2 repair -q data.bin.par2").exitCode, 0);
    expectPartsAre(parts);
}

// Each case: bytes flipped in each part (one slice each, or several slices of one part) and how
// many recovery slices short the set is (0: it is repaired).
struct DamageCase {
    const char* name;
    std::int64_t percent;
    std::vector<std::size_t> offsets; // in every part
    std::int64_t moreNeeded;
};

const DamageCase DamageCases[] = {
    {"one byte in every part", 10, {5}, 0},
    {"several slices of every part", 10, {0, 400, 9000, 39999}, 0},
    {"every third slice of the set at 50 %", 50, {}, 0},
    {"beyond the recovery data", 1, {0, 500, 1000, 1500, 2000}, 6},
};

TEST_F(FineSliceRecovery, OurRepairRebuildsTheDamagedSlicesOrSaysHowManyMoreAreNeeded) {
    for (const DamageCase& c : DamageCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> parts = split(c.percent);
        RecoverySet set;
        bool found = false;
        std::string failedPath;
        ASSERT_EQ(readRecoverySet(m_parts.path().string(), "data.bin", set, found, failedPath), 0);
        ASSERT_TRUE(set.complete());
        const std::int64_t sliceSize = set.sliceSize;
        const std::int64_t recoverySlices = static_cast<std::int64_t>(set.recoverySlices.size());
        EXPECT_EQ(sliceSize % 4, 0);
        // About 2,000: slices of whole words, each part's last one padded.
        EXPECT_LE(set.inputSlices(), 2000 + 6);
        EXPECT_GE(set.inputSlices(), 1900);
        EXPECT_EQ(recoverySlices, (set.inputSlices() * c.percent + 99) / 100);

        std::vector<std::size_t> offsets = c.offsets;
        if (offsets.empty()) // one byte in every third slice of every part
            for (std::size_t at = 0; at < static_cast<std::size_t>(PartSize); at += 3 * sliceSize)
                offsets.push_back(at);
        std::int64_t lost = 0;
        for (int number = 1; number <= 6; ++number) {
            std::vector<std::size_t> inPart;
            for (const std::size_t at : offsets)
                if (at < parts[number - 1].size())
                    inPart.push_back(at);
            flipBytes(m_parts, number, inPart);
            lost += static_cast<std::int64_t>(inPart.size());
        }
        const std::vector<std::string> before = namesIn(m_parts.path());
        const SetRepair repair = repairSet(m_parts.path().string(), "data.bin");
        EXPECT_EQ(std::max<std::int64_t>(lost - recoverySlices, 0), c.moreNeeded);
        if (lost <= recoverySlices) {
            EXPECT_EQ(repair.status, SetRepair::Status::Repaired);
            expectPartsAre(parts);
        } else {
            EXPECT_EQ(repair.status, SetRepair::Status::NotEnough);
            EXPECT_EQ(repair.moreNeeded, lost - recoverySlices);
            EXPECT_EQ(namesIn(m_parts.path()), before);
        }
        runIn(m_parts.path().string(), "rm -f *.damaged* *.par2");
    }
}

// The join finds the damaged slices by their CRC32s (proven by the checksum file's SHA-256 as
// it copies) or, without the checksum file, by their MD5s, and rebuilds them before joining.
TEST_F(FineSliceRecovery, JoinRebuildsScatteredDamageInEveryPart) {
    for (const bool withChecksums : {true, false}) {
        SCOPED_TRACE(withChecksums);
        const std::vector<std::string> parts = split(5);
        for (int number = 1; number <= 6; ++number)
            flipBytes(m_parts, number, {0, 64, 100});
        JoinRequest request;
        for (int number = 1; number <= 6; ++number)
            request.partPaths.push_back(m_parts / partName(number));
        request.outputPath = m_parts / "joined.bin";
        if (withChecksums)
            request.checksumPath = m_parts / "data.bin.sha256";
        ScriptedHost host;
        const JoinResult result = joinFiles(request, host);
        ASSERT_EQ(result.outcome, OperationOutcome::Completed) << result.error.reason();
        EXPECT_TRUE(sameBytes(readFile(m_parts / "joined.bin"), m_bytes));
        EXPECT_EQ(result.recovery.rebuilt.size(), 6u);
        expectPartsAre(parts);
        runIn(m_parts.path().string(), "rm -f *.damaged* joined.bin");
    }
}

// The writer's set is the same whether its sums fit in one window or take many, the later ones
// summed from the files read back; bytes read back that are not those streamed fail it.
TEST(FineSliceWriter, TheSetIsTheSameInOneWindowOrManyAndReadBackIsChecked) {
    constexpr std::int64_t SliceSize = 2000;
    const std::string source = scrambledBytes(3 * 7000 + 555);
    const auto write = [&](const TempDir& folder, std::size_t budget, std::int64_t spoilAt) {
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
            return 0;
        };
        RecoverySetWriter writer(folder.path().string() + "/", "data.bin", files, SliceSize, 7, budget, readBack);
        if (const int error = writer.begin(); error != 0)
            return error;
        for (const std::string& bytes : contents) {
            for (std::size_t at = 0; at < bytes.size(); at += 3001) {
                if (const int error = writer.take(bytes.data() + at, std::min<std::size_t>(3001, bytes.size() - at)))
                    return error;
            }
            if (const int error = writer.endFile(); error != 0)
                return error;
        }
        return writer.finish();
    };
    TempDir oneWindow;
    ASSERT_EQ(write(oneWindow, std::size_t{1} << 20, -1), 0);
    for (int number = 1; number <= 4; ++number)
        writeFile(oneWindow / partName(number), source.substr(static_cast<std::size_t>(number - 1) * 7000, 7000));
    ASSERT_EQ(runIn(oneWindow.path().string(), "par2 verify -q data.bin.par2").exitCode, 0);
    // Windows of 64 bytes: 32 of them per slice.
    TempDir manyWindows;
    ASSERT_EQ(write(manyWindows, 64 * (7 + 16), -1), 0);
    for (const std::string& name : namesIn(manyWindows.path()))
        EXPECT_TRUE(sameBytes(readFile(manyWindows / name), readFile(oneWindow / name))) << name;
    // A byte read back that differs from the one streamed past, in a later window.
    TempDir spoiled;
    EXPECT_EQ(write(spoiled, 64 * (7 + 16), 2000 + 700), EIO);
    EXPECT_TRUE(namesIn(spoiled.path()).empty());
}

} // namespace
