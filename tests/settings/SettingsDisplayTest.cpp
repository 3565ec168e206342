/*
 * Tests the part arithmetic and the information panel text built from it. PlanParts turns a size
 * choice or part count plus an original byte count into a problem, a part count and a part size.
 * ReadOriginalSize picks the byte count of the one relevant list item. ComputeSettingsDisplay
 * turns settings and that size into label texts and colours in German or English. The helpers
 * below build settings the way the dialog does, and originals above 4 GiB check that counts and
 * sizes go past 32 bits.
 */
#include "settings/SettingsDisplay.h"
#include "settings/PartArithmetic.h"
#include "settings/SplitSettings.h"

#include <gtest/gtest.h>

namespace {

constexpr Language German = Language::German;
constexpr Language English = Language::English;

// Builds by-size settings from a size choice index and its text, leaving every other field at its
// default.
SplitSettings BySize(int sizeIndex, const QString& sizeText) {
    SplitSettings settings;
    settings.sizeIndex = sizeIndex;
    settings.sizeText = sizeText;
    return settings;
}

// The count first passes through CheckedFileCount, as typing would. So 1, 0 or text that is not a
// number becomes 2 before the plan sees it, and the returned position is stored with it.
SplitSettings ByCount(const QString& countText) {
    SplitSettings settings;
    settings.splitMode = SplitMode::ByCount;
    int position = 0;
    settings.fileCountText = CheckedFileCount(countText, position);
    settings.fileCountPosition = position;
    return settings;
}

// One list item and no selection, which ReadOriginalSize takes as that item.
OriginalSize OneFile(const QString& bytes) {
    return ReadOriginalSize({bytes}, {});
}

// A plan is a problem plus, when there is none, a part count and part size. A result of a single
// part is reported as OnlyOnePart with no count or size.
TEST(PartPlan, CountsAndSizesIn64Bits) {
    using enum PartPlan::Problem;
    struct SizeCase {
        std::int64_t original;
        QString size;
        int sizeIndex;
        PartPlan plan;
    };
    // By size, the count is the original divided by the part size, rounded up. 3000000 / 1457664
    // is about 2.06, so 3 parts; 204800 bytes in 100 KB parts is exactly 2, while 204801 needs 3.
    // Zero, empty, negative or space-led sizes, an unknown original of -1, and a size whose bytes
    // overflow 64 bits all give NoPartCount.
    const SizeCase bySize[] = {
        {3000000, "1457664", 0, {None, 3, 1457664}},
        {10, "4", 6, {None, 3, 4}},
        {8, "4", 6, {None, 2, 4}},
        {8, "8", 6, {OnlyOnePart}},
        {8, "9", 6, {OnlyOnePart}},
        {0, "9", 6, {NoPartCount}},
        {204800, "100", CustomKBIndex, {None, 2, 102400}},
        {204801, "100", CustomKBIndex, {None, 3, 102400}},
        {3145728, "1,5", CustomMBIndex, {None, 3, 1048576}},        // reading stops at the comma: 1 MB
        {6442450944, "2048", CustomMBIndex, {None, 3, 2147483648}}, // 6 GiB in parts of 2 GiB
        {4294967297, "4294967296", CustomBytesIndex, {None, 2, 4294967296}},
        {10, "0", 6, {NoPartCount}},
        {10, "", 6, {NoPartCount}},
        {10, " 4", 6, {NoPartCount}},
        {10, "-4", 6, {NoPartCount}},
        {-1, "4", 6, {NoPartCount}},                            // no size known
        {10, "9999999999999999", CustomMBIndex, {NoPartCount}}, // does not fit in 64 bits
    };
    for (const SizeCase& c : bySize) {
        SCOPED_TRACE(c.size.toStdString() + " @" + std::to_string(c.sizeIndex) + " of " + std::to_string(c.original));
        SplitSettings settings;
        settings.sizeIndex = c.sizeIndex;
        settings.sizeText = c.size;
        const PartPlan plan = PlanParts(settings, c.original);
        EXPECT_EQ(plan.problem, c.plan.problem);
        EXPECT_EQ(plan.partCount, c.plan.partCount);
        EXPECT_EQ(plan.partBytes, c.plan.partBytes);
    }

    struct CountCase {
        std::int64_t original;
        QString count;
        PartPlan plan;
    };
    // By count, the part size is the original divided by the count, rounded down: both 10 and 9
    // bytes in 3 parts give 3. An original smaller than the count, a count of 0 or empty, or an
    // unknown size gives NoPartSize.
    const CountCase byCount[] = {
        {10, "3", {None, 3, 3}},
        {9, "3", {None, 3, 3}},
        {2, "3", {NoPartSize}},
        {10, "0", {NoPartSize}},
        {10, "", {NoPartSize}},
        {-1, "3", {NoPartSize}},
        {8589934592, "2", {None, 2, 4294967296}},
    };
    for (const CountCase& c : byCount) {
        SCOPED_TRACE(c.count.toStdString() + " parts of " + std::to_string(c.original));
        SplitSettings settings;
        settings.splitMode = SplitMode::ByCount;
        settings.fileCountText = c.count;
        const PartPlan plan = PlanParts(settings, c.original);
        EXPECT_EQ(plan.problem, c.plan.problem);
        EXPECT_EQ(plan.partCount, c.plan.partCount);
        EXPECT_EQ(plan.partBytes, c.plan.partBytes);
    }
}

// Only a list of one item, or exactly one selected item, yields a byte count. With {2} selected
// the third item's 3 is read. No items, several unselected, or two selected give 0 with None or
// TooMany.
TEST(ReadOriginalSize, TheOnlyItemOrTheOnlySelectedOneCounts) {
    struct Case {
        const char* name;
        QStringList sizes;
        QList<int> selected;
        QString bytes;
        FileChoice choice;
    };
    const Case cases[] = {
        {"empty list", {}, {}, "0", FileChoice::None},
        {"one item", {"42"}, {}, "42", FileChoice::One},
        {"one item selected", {"42"}, {0}, "42", FileChoice::One},
        {"several, none selected", {"1", "2", "3"}, {}, "0", FileChoice::None},
        {"several, one selected", {"1", "2", "3"}, {2}, "3", FileChoice::One},
        {"several, two selected", {"1", "2", "3"}, {0, 2}, "0", FileChoice::TooMany},
    };
    for (const Case& c : cases) {
        const OriginalSize original = ReadOriginalSize(c.sizes, c.selected);
        EXPECT_EQ(original.bytesText, c.bytes) << c.name;
        EXPECT_EQ(original.choice, c.choice) << c.name;
    }
}

// label4 always repeats the original's bytesText. label3 shows the original grouped with dots, or
// a no-file or too-many-files text. label1 shows the part count or an error, label8 the part size
// grouped, and label9 the part size in plain digits. Red marks the error cases.
TEST(SettingsDisplay, ShowsWhatTheInformationPanelShows) {
    using enum LabelColour;
    struct Case {
        const char* name;
        SplitSettings settings;
        OriginalSize original;
        Language language;
        QString label3, label1, label8, label9;
        LabelColour colour1, colour8;
    };
    // Custom KB: 1000000 / 102400 is about 9.77, shown as 10 parts. Custom MB "1,5" reads as 1 MB,
    // and 3000000 / 1048576 is about 2.86, shown as 3. In count mode, a count above the file size
    // or no file leaves the labels empty but black.
    const Case cases[] = {
        {"preset 0", BySize(0, "1457664"), OneFile("3000000"), German, "3.000.000 Bytes", "3", "1.457.664 Bytes",
         "1457664", Black, Black},
        {"same size as original", BySize(6, "3000000"), OneFile("3000000"), German, "3.000.000 Bytes", "1 (Minimum 2!)",
         "Größer als Orginal!", "", Red, Red},
        {"larger than original", BySize(6, "5000000"), OneFile("3000000"), English, "3.000.000 Bytes", "1 (minimum 2!)",
         "Larger than orginal!", "", Red, Red},
        {"empty size text", BySize(6, ""), OneFile("3000000"), German, "3.000.000 Bytes", "Illegale Eingabe", "", "",
         Red, Red},
        {"size 0", BySize(6, "0"), OneFile("100"), English, "100 Bytes", "Illegal Syntax", "", "", Red, Red},
        {"no file", BySize(0, "1457664"), ReadOriginalSize({}, {}), German, "Keine Datei", "", "", "", Red, Red},
        {"too many files", BySize(0, "1457664"), ReadOriginalSize({"1", "2"}, {0, 1}), English, "Too many files",
         "Illegal Syntax", "", "", Red, Red},
        {"custom KB", BySize(CustomKBIndex, "100"), OneFile("1000000"), German, "1.000.000 Bytes", "10",
         "102.400 Bytes", "102400", Black, Black},
        {"custom MB with a comma", BySize(CustomMBIndex, "1,5"), OneFile("3000000"), German, "3.000.000 Bytes", "3",
         "1.048.576 Bytes", "1048576", Black, Black},
        {"custom 2048 MB", BySize(CustomMBIndex, "2048"), OneFile("5368709120"), English, "5.368.709.120 Bytes", "3",
         "2.147.483.648 Bytes", "2147483648", Black, Black},
        {"FAT32 preset, 9 GiB", BySize(9, "4290772992"), OneFile("9663676416"), English, "9.663.676.416 Bytes", "3",
         "4.290.772.992 Bytes", "4290772992", Black, Black},
        {"count 10 bytes in 3", ByCount("3"), OneFile("10"), German, "10 Bytes", "3", "3 Bytes", "3", Black, Black},
        {"count larger than file", ByCount("3"), OneFile("2"), German, "2 Bytes", "", "", "", Black, Black},
        {"count without a file", ByCount("3"), ReadOriginalSize({}, {}), English, "No file", "", "", "", Black, Black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsDisplay display = ComputeSettingsDisplay(c.settings, c.original, c.language);
        EXPECT_EQ(display.label4, c.original.bytesText);
        EXPECT_EQ(display.label3, c.label3);
        EXPECT_EQ(display.label1, c.label1);
        EXPECT_EQ(display.label8, c.label8);
        EXPECT_EQ(display.label9, c.label9);
        EXPECT_EQ(display.label1Colour, c.colour1);
        EXPECT_EQ(display.label8Colour, c.colour8);
    }
}

// usablePartSize returns the part size only for a plan without problem that has at least two
// parts.
TEST(PartPlan, OnlyTwoOrMorePartsGiveAUsablePartSize) {
    const auto usable = [](const SplitSettings& settings, std::int64_t bytes) {
        return PlanParts(settings, bytes).usablePartSize();
    };
    EXPECT_EQ(usable(BySize(0, "1457664"), 3000000), std::optional<std::int64_t>(1457664));
    EXPECT_EQ(usable(BySize(6, "4"), 8), std::optional<std::int64_t>(4));
    EXPECT_EQ(usable(ByCount("3"), 10), std::optional<std::int64_t>(3));
    EXPECT_EQ(usable(BySize(6, "8"), 8), std::nullopt);
    EXPECT_EQ(usable(BySize(6, "x"), 8), std::nullopt);
    EXPECT_EQ(usable(ByCount("3"), 2), std::nullopt);
    // The tool's -n 1 asks for one part: a plan of one part, of no use to a split.
    EXPECT_EQ(PlanByCount(10, 1), (PartPlan{PartPlan::Problem::None, 1, 10}));
    EXPECT_EQ(PlanByCount(10, 1).usablePartSize(), std::nullopt);

    // A fresh store splits with the first preset at once.
    SplitSettings fresh;
    // After ApplySplitMode, the default settings split 3000000 bytes at 1457664 per part, which
    // rounds up to three parts and so is usable.
    ApplySplitMode(fresh, SplitMode::BySize);
    EXPECT_EQ(usable(fresh, 3000000), std::optional<std::int64_t>(1457664));
}

} // namespace
