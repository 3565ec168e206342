/*
 * Checks that archiveKindOf tells apart the known archive heads and byte strings close to them. It
 * also checks the archive kind joinFiles reports for its output. The kind is judged on the joined
 * output's start, so a head split across parts still counts. A head placed later does not. A
 * failed join reports no archive kind.
 */
#include "engine/EngineTestSupport.h"

#include "engine/join/ArchiveSignature.h"
#include "engine/join/JoinFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Built with the s suffix so the zero bytes inside stay part of the string.
const std::string SevenZipHead = "7z\xBC\xAF\x27\x1C\x00\x04"s;
const std::string Rar4Head = "Rar!\x1A\x07\x00"s;
const std::string Rar5Head = "Rar!\x1A\x07\x01\x00"s;

TEST(ArchiveSignature, KnowsTheSevenZipAndRarHeadsAndNothingNearThem) {
    // Near misses: a head one byte short, a different first letter case, a head shifted by one
    // byte, another format's head, and empty input.
    const std::pair<std::string, ArchiveKind> cases[] = {
        {SevenZipHead + "body", ArchiveKind::SevenZip},
        {Rar4Head + "body", ArchiveKind::Rar},
        {Rar5Head + "body", ArchiveKind::Rar},
        {SevenZipHead.substr(0, 5), ArchiveKind::None}, // one byte short
        {"rar!\x1A\x07\x00"s, ArchiveKind::None},
        {"x" + SevenZipHead, ArchiveKind::None},
        {"PK\x03\x04"s, ArchiveKind::None},
        {"", ArchiveKind::None},
    };
    // PrintToString makes the raw bytes readable when a case fails.
    for (const auto& [head, kind] : cases)
        EXPECT_EQ(archiveKindOf(head), kind) << testing::PrintToString(head);
}

TEST(ArchiveSignature, AJoinSaysWhenItsOutputIsAnArchive) {
    const struct {
        const char* what;
        std::string first, second;
        bool deleteParts;
        ArchiveKind expected;
    } cases[] = {
        {"7-Zip volumes", SevenZipHead + "one", "two", false, ArchiveKind::SevenZip},
        // The signature may run over the end of a small first part; the output holds it whole.
        {"signature across parts", SevenZipHead.substr(0, 3), SevenZipHead.substr(3), false, ArchiveKind::SevenZip},
        {"RAR volumes, parts deleted", Rar5Head + "one", "two", true, ArchiveKind::Rar},
        {"a RAR signature later on", "plain", Rar4Head, false, ArchiveKind::None},
        {"plain parts", "first", "second", false, ArchiveKind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::vector<std::string> parts = {dir / "v.7z.001", dir / "v.7z.002"};
        writeFile(parts[0], c.first);
        writeFile(parts[1], c.second);
        ScriptedHost host;

        // The third field turns on deleting the parts.
        const JoinResult result = joinFiles({parts, dir / "v.7z", c.deleteParts}, host);

        ASSERT_EQ(result.outcome, OperationOutcome::Completed);
        EXPECT_EQ(readFile(dir / "v.7z"), c.first + c.second);
        // "a RAR signature later on" gives None because the head starts at the second part, not at
        // the output's first byte.
        EXPECT_EQ(result.archive, c.expected);
    }
}

TEST(ArchiveSignature, AJoinThatFailsSaysNothingOfAnArchive) {
    TempDir dir;
    const std::vector<std::string> parts = {dir / "v.7z.001", dir / "v.7z.002"};
    writeFile(parts[0], SevenZipHead);
    ScriptedHost host;

    // Under the delete option a missing part ends the join.
    const JoinResult result = joinFiles({parts, dir / "v.7z", true}, host);

    // The first part starts with a 7-Zip head, yet the failed join must still report None.
    EXPECT_EQ(result.outcome, OperationOutcome::Failed);
    EXPECT_EQ(result.archive, ArchiveKind::None);
}

} // namespace
