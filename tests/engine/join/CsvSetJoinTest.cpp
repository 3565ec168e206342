#include "engine/EngineTestSupport.h"

#include "engine/join/CsvSetJoin.h"
#include "engine/split/SplitFile.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const std::string Original = "id,text\n1,\"a\nb\"\n2,c\n3,d\n";

// A CSV set of three parts in `dir`, split by the engine with its checksum file.
void splitIntoThree(const TempDir& dir) {
    writeFile(dir / "data.csv", Original);
    SplitRequest request = splitRequest(dir / "data.csv", dir.path().string(), 1, std::nullopt);
    request.lines = LineCutting{true, ',', 1, 0};
    request.checksums = true;
    ScriptedHost host;
    ASSERT_EQ(splitFile(request, host).outcome, OperationOutcome::Completed);
    std::filesystem::remove(dir / "data.csv");
}

TEST(CsvSetJoin, RebuildsTheOriginalFromAnyOfItsParts) {
    TempDir dir;
    splitIntoThree(dir);
    const CsvSetLookup lookup = csvSetOf(dir / "data-002.csv");
    ASSERT_TRUE(lookup.set);
    EXPECT_EQ(lookup.set->headerBytes, 8);
    ScriptedHost host;
    EXPECT_EQ(joinCsvSet(*lookup.set, dir / "data.csv", host).outcome, OperationOutcome::Completed);
    EXPECT_TRUE(sameBytes(readFile(dir / "data.csv"), Original));
}

// What does not prove a set: the name alone, a checksum file without the header's length or with a gap.
TEST(CsvSetJoin, OnlyTheChecksumFileProvesASet) {
    struct Case {
        const char* label;
        std::function<void(const TempDir&)> change;
    };
    const Case cases[] = {
        {"no checksum file", [](const TempDir& dir) { std::filesystem::remove(dir / "data.csv.sha256"); }},
        {"no header length",
         [](const TempDir& dir) {
             const std::string sums = readFile(dir / "data.csv.sha256");
             writeFile(dir / "data.csv.sha256", sums.substr(sums.find('\n') + 1));
         }},
        {"a gap",
         [](const TempDir& dir) {
             std::string sums = readFile(dir / "data.csv.sha256");
             const std::size_t second = sums.find("data-002.csv");
             const std::size_t lineStart = sums.rfind('\n', second) + 1;
             sums.erase(lineStart, sums.find('\n', second) + 1 - lineStart);
             writeFile(dir / "data.csv.sha256", sums);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        splitIntoThree(dir);
        c.change(dir);
        const CsvSetLookup lookup = csvSetOf(dir / "data-003.csv");
        EXPECT_EQ(lookup.systemError, 0);
        EXPECT_FALSE(lookup.set);
    }
}

// A part that is not what its line says, or a later part whose header differs, ends the join:
// the output that was there stays as it was, and nothing else is left.
TEST(CsvSetJoin, ADamagedPartLeavesTheOutputAsItWas) {
    const struct {
        const char* part;
        std::size_t offset;
    } damages[] = {{"data-002.csv", 2}, {"data-003.csv", 9}, {"data-001.csv", 12}};
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.part);
        TempDir dir;
        splitIntoThree(dir);
        const CsvSetLookup lookup = csvSetOf(dir / "data-001.csv");
        ASSERT_TRUE(lookup.set);
        std::string bytes = readFile(dir / damage.part);
        bytes[damage.offset] = 'X';
        writeFile(dir / damage.part, bytes);
        writeFile(dir / "data.csv", "the user's own");
        ScriptedHost host;
        const OperationResult result = joinCsvSet(*lookup.set, dir / "data.csv", host);
        EXPECT_EQ(result.outcome, OperationOutcome::Failed);
        EXPECT_EQ(result.error.kind, OperationError::Kind::ChecksumMismatch);
        EXPECT_EQ(result.error.path, dir / damage.part);
        EXPECT_EQ(readFile(dir / "data.csv"), "the user's own");
        EXPECT_EQ(namesIn(dir.path()).size(), 5u); // three parts, the checksum file, the output
    }
}

TEST(CsvSetJoin, AnOutputThatIsAPartIsRefused) {
    TempDir dir;
    splitIntoThree(dir);
    const CsvSetLookup lookup = csvSetOf(dir / "data-001.csv");
    ASSERT_TRUE(lookup.set);
    const std::string part = readFile(dir / "data-002.csv");
    ScriptedHost host;
    EXPECT_EQ(joinCsvSet(*lookup.set, dir / "data-002.csv", host).outcome, OperationOutcome::Refused);
    EXPECT_EQ(readFile(dir / "data-002.csv"), part);
}

} // namespace
