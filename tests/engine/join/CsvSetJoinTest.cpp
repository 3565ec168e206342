#include "engine/EngineTestSupport.h"

#include "engine/io/PathNames.h"
#include "engine/join/CsvSetJoin.h"
#include "engine/join/JoinJournal.h"
#include "engine/split/SplitFile.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

CsvSet setOf(const std::string& part) {
    const CsvSetLookup lookup = csvSetOf(part);
    EXPECT_TRUE(lookup.set);
    return lookup.set.value_or(CsvSet{});
}

// The parts go only once the rebuilt original matched; a user's file named like a part beyond the
// set, and the checksum file, stay whatever happens.
TEST(CsvSetJoin, DeletingThePartsNeedsTheWholeToMatch) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a damaged part" : "a sound set");
        TempDir dir;
        splitIntoThree(dir);
        writeFile(dir / "data-004.csv", "the user's own\n");
        if (damaged)
            writeFile(dir / "data-003.csv", readFile(dir / "data-003.csv") + "x");
        ScriptedHost host;
        const JoinResult result =
            joinCsvSet(setOf(dir / "data-001.csv"), CsvJoinRequest{dir / "data.csv", std::nullopt, true}, host);
        const std::vector<std::string> left = namesIn(dir.path());
        if (damaged) {
            EXPECT_EQ(result.error.kind, OperationError::Kind::ChecksumMismatch);
            EXPECT_EQ(left, (std::vector<std::string>{"data-001.csv", "data-002.csv", "data-003.csv", "data-004.csv",
                                                      "data.csv.sha256"}));
        } else {
            EXPECT_EQ(result.outcome, OperationOutcome::Completed);
            EXPECT_EQ(result.deletion.deletedParts.size(), 3u);
            EXPECT_EQ(left, (std::vector<std::string>{"data-004.csv", "data.csv", "data.csv.sha256"}));
            EXPECT_TRUE(sameBytes(readFile(dir / "data.csv"), Original));
        }
        EXPECT_EQ(readFile(dir / "data-004.csv"), "the user's own\n");
    }
}

// The journal a join leaves when its deletions were cut short: the output complete, every part
// recorded as deleted, though none is gone yet.
void leaveCutShortJournal(const TempDir& dir) {
    ScriptedHost host;
    ASSERT_EQ(joinCsvSet(setOf(dir / "data-001.csv"), dir / "data.csv", host).outcome, OperationOutcome::Completed);
    struct stat output {};
    ASSERT_EQ(::stat((dir / "data.csv").c_str(), &output), 0);
    JoinJournal journal{output.st_dev, output.st_ino, {}, std::nullopt};
    std::vector<JoinJournalWriter::Deletion> deletions;
    for (const std::string name : {"data-001.csv", "data-002.csv", "data-003.csv"}) {
        struct stat part {};
        ASSERT_EQ(::stat((dir / name).c_str(), &part), 0);
        deletions.push_back({journal.parts.size(), 0, 0});
        journal.parts.push_back({normalisedPath(dir / name), part.st_size, part.st_dev, part.st_ino, false, 0, 0});
    }
    JoinJournalWriter writer;
    ASSERT_EQ(writer.create(joinJournalPath(dir / "data.csv"), journal), 0);
    ASSERT_EQ(writer.recordDeleted(deletions, output.st_size), 0);
}

// Repeated, such a join deletes what is left only where the output still is the original and each
// part still is what the checksum file says; it never writes the output again.
TEST(CsvSetJoin, AJoinCutShortWhileDeletingFinishesWithProof) {
    const struct Case {
        const char* label;
        std::function<void(const TempDir&)> change;
        bool deleteParts;
        OperationOutcome outcome;
        std::vector<std::string> left;
    } cases[] = {
        {"as left", [](const TempDir&) {}, true, OperationOutcome::Completed, {"data.csv", "data.csv.sha256"}},
        {"without the delete option",
         [](const TempDir&) {},
         false,
         OperationOutcome::Completed,
         {".data.csv.parcelon-join", "data-001.csv", "data-002.csv", "data-003.csv", "data.csv", "data.csv.sha256"}},
        {"a part changed",
         [](const TempDir& dir) { writeFile(dir / "data-002.csv", readFile(dir / "data-002.csv") + "9,z\n"); },
         true,
         OperationOutcome::Completed,
         {"data-002.csv", "data.csv", "data.csv.sha256"}},
        {"the output changed at its length",
         [](const TempDir& dir) {
             std::string bytes = readFile(dir / "data.csv");
             bytes[0] = 'X';
             const int fd = ::open((dir / "data.csv").c_str(), O_WRONLY);
             ASSERT_EQ(::pwrite(fd, bytes.data(), 1, 0), 1);
             ::close(fd);
         },
         true,
         OperationOutcome::Completed,
         {"data-001.csv", "data-002.csv", "data-003.csv", "data.csv", "data.csv.sha256"}},
        {"the output replaced",
         [](const TempDir& dir) {
             writeFile(dir / "copy", readFile(dir / "data.csv"));
             std::filesystem::rename(dir / "copy", dir / "data.csv");
         },
         true,
         OperationOutcome::Refused,
         {".data.csv.parcelon-join", "data-001.csv", "data-002.csv", "data-003.csv", "data.csv", "data.csv.sha256"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        splitIntoThree(dir);
        leaveCutShortJournal(dir);
        c.change(dir);
        const std::string output = readFile(dir / "data.csv");
        ScriptedHost host;
        const JoinResult result = joinCsvSet(setOf(dir / "data-001.csv"),
                                             CsvJoinRequest{dir / "data.csv", std::nullopt, c.deleteParts}, host);
        EXPECT_EQ(namesIn(dir.path()), c.left);
        EXPECT_EQ(readFile(dir / "data.csv"), output);
        EXPECT_EQ(result.outcome, c.outcome);
    }
}

// The proof reads the output and every part left: a stop there ends the join at once, and what is
// left stays with the journal, for the same join to finish.
TEST(CsvSetJoin, AStopWhileProvingLeavesTheRestForTheRepeat) {
    TempDir dir;
    splitIntoThree(dir);
    leaveCutShortJournal(dir);
    const std::string output = readFile(dir / "data.csv");
    const CsvJoinRequest request{dir / "data.csv", std::nullopt, true};
    ScriptedHost stopping;
    // Asked once for each part as the inputs are guarded, then before and after each file read for
    // the proof: the output, part 1 (deleted), and then part 2.
    stopping.stopOnCall = 3 + 2 + 2 + 1;

    const JoinResult stopped = joinCsvSet(setOf(dir / "data-001.csv"), request, stopping);

    EXPECT_EQ(stopped.outcome, OperationOutcome::Stopped);
    EXPECT_TRUE(stopped.deletion.journalKept);
    EXPECT_TRUE(stopped.deletion.partsLeft.empty());
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{".data.csv.parcelon-join", "data-002.csv", "data-003.csv",
                                                             "data.csv", "data.csv.sha256"}));
    ScriptedHost host;
    EXPECT_EQ(joinCsvSet(setOf(dir / "data-001.csv"), request, host).outcome, OperationOutcome::Completed);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"data.csv", "data.csv.sha256"}));
    EXPECT_EQ(readFile(dir / "data.csv"), output);
}

// Standard output gets the original; the delete option cannot go with it, and a descriptor that is
// one of the parts is refused before a byte is written.
TEST(CsvSetJoin, IntoADescriptor) {
    TempDir dir;
    splitIntoThree(dir);
    const CsvSet set = setOf(dir / "data-001.csv");
    const int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT, 0644);
    ScriptedHost host;
    EXPECT_TRUE(joinCsvSet(set, CsvJoinRequest{"standard output", out, true}, host).error.kind ==
                OperationError::Kind::InvalidRequest);
    const JoinResult result = joinCsvSet(set, CsvJoinRequest{"standard output", out, false}, host);
    ::close(out);
    EXPECT_EQ(result.outcome, OperationOutcome::Completed);
    EXPECT_TRUE(result.verification.verified);
    EXPECT_TRUE(sameBytes(readFile(dir / "out"), Original));
    const std::string part = readFile(dir / "data-002.csv");
    const int intoPart = ::open((dir / "data-002.csv").c_str(), O_WRONLY | O_APPEND);
    EXPECT_EQ(joinCsvSet(set, CsvJoinRequest{"standard output", intoPart, false}, host).outcome,
              OperationOutcome::Refused);
    ::close(intoPart);
    EXPECT_EQ(readFile(dir / "data-002.csv"), part);
}

} // namespace
