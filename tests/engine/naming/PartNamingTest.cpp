/*
 * Tests how part numbers become extensions and how names are read back into numbers.
 */
#include "engine/naming/PartNaming.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// Numbers are zero-padded to three digits and written in full beyond that, so 1000 gives .1000.
TEST(PartNaming, PartExtensionIsThreeDigitsUntilTheNumberNeedsMore) {
    const struct {
        std::int64_t number;
        const char* extension;
    } cases[] = {{1, ".001"},     {9, ".009"},       {10, ".010"},
                 {99, ".099"},    {100, ".100"},     {999, ".999"},
                 {1000, ".1000"}, {12345, ".12345"}, {3000000000LL, ".3000000000"}};
    for (const auto& c : cases)
        EXPECT_EQ(PartExtension(c.number), c.extension) << c.number;
}

// The suffix keeps its dot and runs to the end. With no dot it is the whole text, and the last dot
// may sit in a folder name, giving .b/c.
TEST(PartNaming, LastDotSuffixIsTheTextFromTheLastDot) {
    const struct {
        const char* text;
        const char* suffix;
    } cases[] = {{"movie.avi.001", ".001"}, {"x.1000", ".1000"},    {"a123", "a123"},         {"", ""},
                 {"archive.", "."},         {".hidden", ".hidden"}, {"/home/u/a.b/c", ".b/c"}};
    for (const auto& c : cases)
        EXPECT_EQ(LastDotSuffix(c.text), c.suffix) << c.text;
}

// partNumberReading reads the trailing digit run whatever its width. partNumberOf keeps the number
// only if PartExtension writes it back as the same suffix, so x.01 reads 1, yet .001 differs and
// it is no part.
TEST(PartNaming, ReadsTheWholeDigitRunAfterTheLastPoint) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> reading; // partNumberReading
        std::optional<std::int64_t> number;  // partNumberOf
    };
    const std::vector<Case> cases = {
        {"x.avi.007", 7, 7},
        {"x.avi.010", 10, 10},
        {"x.100", 100, 100},
        {"x.1000", 1000, 1000},
        {"x.12345", 12345, 12345},
        {"x.txt", std::nullopt, std::nullopt},
        {"x.1ab", std::nullopt, std::nullopt},
        {"x.12a", std::nullopt, std::nullopt},
        {"x.", std::nullopt, std::nullopt},
        {"a123", 123, std::nullopt}, // no point: read, but belongs to no number
        {"x.01", 1, std::nullopt},   // not the extension of 1
        {"x.0001", 1, std::nullopt},
        {"x.000", 0, std::nullopt},
        {"x.0100", 100, std::nullopt},
        {"x.99999999999999999999", std::nullopt, std::nullopt}, // too long for 64 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(partNumberReading(c.name), c.reading) << c.name;
        EXPECT_EQ(partNumberOf(c.name), c.number) << c.name;
    }
}

// Names that are no part are ignored, and 0 stands for none found.
TEST(PartNaming, HighestPartNumberOverAllNames) {
    EXPECT_EQ(HighestPartNumber({}), 0);
    EXPECT_EQ(HighestPartNumber({"readme.txt", "x.1ab"}), 0);
    EXPECT_EQ(HighestPartNumber({"m.avi.003", "m.avi.1000", "readme.txt", "x.1ab"}), 1000);
}
