/*
 * Tests the checks behind the special split dialog: whether one position may be added for a given
 * file size, and which problem, if any, a whole list of entries has under each counting mode.
 * Positions and sizes arrive as text, so parsing failures are part of each verdict.
 */
#include "dialogs/SpecialSplitChecks.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

// A position is addable only when it parses and lies strictly below the size; a size that does not
// parse rejects every position.
TEST(SpecialSplitChecks, AddablePositionLiesBeforeTheEndOfTheFile) {
    EXPECT_TRUE(isAddablePosition(u"999", u"1000"));
    EXPECT_FALSE(isAddablePosition(u"1000", u"1000"));
    EXPECT_FALSE(isAddablePosition(u"0", u"0"));
    EXPECT_FALSE(isAddablePosition(u"5", u"unknown"));
}

namespace {
QList<SpecialSplitEntry> entriesAt(std::initializer_list<const char*> positions) {
    QList<SpecialSplitEntry> entries;
    for (const char* position : positions)
        entries.append({QString::fromLatin1(position), QStringLiteral("part")});
    return entries;
}
} // namespace

TEST(SpecialSplitChecks, ProceedChecksByCountingMode) {
    using enum SpecialSplitProblem;
    constexpr auto start = SpecialSplitCounting::FromFileStart;
    constexpr auto previous = SpecialSplitCounting::FromPreviousPartEnd;
    // From the file start, positions must rise strictly and each must lie before the size. From
    // the previous part's end, each position is an offset added to a running total: 0, 400, 599
    // ends at 999 and passes, while 0, 400, 600 reaches 1000 and fails. Zero offsets are allowed,
    // and the largest 64-bit value plus 1 must read as past the end rather than wrapping around.
    const struct {
        std::initializer_list<const char*> positions;
        SpecialSplitCounting counting;
        const char* size;
        SpecialSplitProblem problem;
    } cases[] = {
        {{"0", "500", "300"}, start, "1000", NotAscending},
        {{"0", "300", "500"}, start, "1000", None},
        {{"5", "5"}, start, "1000", NotAscending},
        {{"0"}, start, "1000", None},
        {{"0", "12a"}, start, "1000", InvalidPosition},
        // entries made for a longer file: every position must lie before the end
        {{"100", "500"}, start, "50", PastEndOfFile},
        {{"0", "999"}, start, "1000", None},
        {{"0", "1000"}, start, "1000", PastEndOfFile},
        {{"0", "100"}, start, "", InvalidFileSize},
        {{"0", "400", "700"}, previous, "1000", PastEndOfFile},
        {{"0", "400", "599"}, previous, "1000", None},
        {{"0", "400", "600"}, previous, "1000", PastEndOfFile},
        {{"500", "0", "0"}, previous, "1000", None},
        {{"9223372036854775807", "1"}, previous, "1000", PastEndOfFile},
        {{"1 0"}, previous, "1000", InvalidPosition},
        {{"0", "100"}, previous, "", InvalidFileSize},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkSpecialSplitEntries(entriesAt(c.positions), c.counting, QString::fromLatin1(c.size)), c.problem)
            << *c.positions.begin() << " ... size " << c.size;
    }
}
