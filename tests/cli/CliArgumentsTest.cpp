/*
 * Tests the command-line parsing: byte counts with binary units, refusal of malformed or
 * contradictory argument lines, preset lookup by number or name, the options of split, cut and
 * join, and the progress line text. It also checks the English and German help texts against the
 * preset table. Argument lines are written as single strings and cut into words by Words before
 * ParseArguments sees them.
 */
#include "cli/CliArguments.h"
#include "cli/ProgressLine.h"
#include "cli/help/HelpText.h"
#include "settings/SizePresets.h"

#include <gtest/gtest.h>

namespace {

// Cuts at every single space with no quoting, so an empty line gives no words and each extra space
// adds an empty word: "cut a --at 10=  " ends in "10=" and "".
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = line.find(' ', start);
        words.push_back(line.substr(start, end - start));
        start = end == std::string::npos ? line.size() : end + 1;
    }
    return words;
}

TEST(ParseByteCount, TakesBytesAndBinaryUnits) {
    // K, M and G are powers of 1024 in either case; signs, fractions, spaces, T and a bare unit
    // are refused. 8589934591 is 2^33 - 1, so times 2^30 it stays below 2^63, while 8589934592 is
    // 2^33 and would reach 2^63, past the int64 range.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"4096", 4096},
        {"0", 0},
        {"100K", 102400},
        {"100k", 102400},
        {"100M", 104857600},
        {"2G", 2147483648},
        {"8589934591G", 8589934591LL << 30},
        {"8589934592G", std::nullopt}, // beyond 64 bits
        {"", std::nullopt},
        {"M", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1.5M", std::nullopt},
        {"10T", std::nullopt},
        {"1 M", std::nullopt},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(ParseByteCount(text), bytes) << text;
}

TEST(ParseArguments, RejectsWhatCannotBeMeant) {
    // Each line must be refused with a message: unknown commands or options, missing or extra
    // files, size with count, zero or unreadable sizes, contradictory flag pairs, recovery of -1
    // or 32769 parts or of 0 or 101 percent, cut names that are empty or leave the folder, and
    // options of another command.
    const char* const lines[] = {
        "",
        "splitt a",
        "split",
        "split a b",
        "split a -s 0",
        "split a -s x",
        "split a -s 1M -n 3",
        "split a -p 1 -s 1M",
        "split a -p 13",
        "split a -p dvd5",
        "split a -s fat",
        "split a -n fat32",
        "split a -n 0",
        "split a --batch --no-batch",
        "split a --batch-keep-parts --batch-delete-parts",
        "split a --script --no-script",
        "split a --recovery",
        "split a --recovery -1",
        "split a --recovery 32769",
        "split a --recovery 0%",
        "split a --recovery 101%",
        "split a --recovery %",
        "split a --recovery 1.5%",
        "join a.001 --recovery 1",
        "repair",
        "join a.001 a.002 --script",
        "join a.001 a.002 --delete-parts --keep-parts",
        "split a --keep-parts",
        "split a --at 0=x",
        "split a -d",
        "split a --frobnicate",
        "split a -y=1",
        "cut a",
        "cut a --at 10",
        "cut a --at x=name",
        "cut a --at 10=",
        "cut a --at 10=  ",
        "cut a --at 0=../x",
        "cut a --at 0=x --at 5=sub/y",
        "cut a --at 0=..",
        "cut a --at 0=.",
        "cut a b --at 1=x",
        "join",
        "join a -o",
        "join a -o dir/name",
        "join a -o ..",
        "join a -o .",
        "join a --order random",
        "join a --relative",
        "join a -s 1M",
    };
    for (const char* line : lines) {
        const ParsedArguments parsed = ParseArguments(Words(line));
        EXPECT_FALSE(parsed.arguments) << "'" << line << "'";
        EXPECT_FALSE(parsed.usageError.empty()) << "'" << line << "'";
    }
}

// Numbers 0 to 5 keep their value while 6 to 12 land 3 higher (6 gives 9, 12 gives 15), so the
// list the user counts in is not the store's order. Names work with -p, --preset=, -s and --size,
// and a preset never fills partSize.
TEST(ParseArguments, TakesPresetsByNumberOrName) {
    // The number is the place in the window's list; the result is the size index the store keeps.
    const std::pair<const char*, int> cases[] = {
        {"split a -p 0", 0},     {"split a -p 5", 5},          {"split a -p 6", 9},        {"split a -p 12", 15},
        {"split a -p fat32", 9}, {"split a --preset=DVD", 10}, {"split a -s dvd-dl", 11},  {"split a --size bd", 12},
        {"split a -p mail", 13}, {"split a -s cd80", 5},       {"split a -p floppy35", 0},
    };
    for (const auto& [line, sizeIndex] : cases) {
        const ParsedArguments parsed = ParseArguments(Words(line));
        ASSERT_TRUE(parsed.arguments) << line << ": " << parsed.usageError;
        EXPECT_EQ(parsed.arguments->split.preset, sizeIndex) << line;
        EXPECT_FALSE(parsed.arguments->split.partSize) << line;
    }
    // A size that reads as bytes stays bytes; "100m" is the same size either way.
    EXPECT_EQ(ParseArguments(Words("split a -s 100m")).arguments->split.partSize, 104857600);
}

// For each preset number N the help must hold " N  name " with two spaces, and the rest of that
// line must show the byte count between spaces; the ASSERT ends the whole test at the first preset
// a text leaves out.
TEST(HelpText, ListsEveryPreset) {
    const auto presets = SizePresets();
    for (const std::string& help : {EnglishHelpText(), GermanHelpText()}) {
        for (std::size_t number = 0; number < presets.size(); ++number) {
            const SizePreset& preset = presets[number];
            const std::string start = " " + std::to_string(number) + "  " + std::string(preset.name) + " ";
            const std::size_t found = help.find(start);
            ASSERT_NE(found, std::string::npos) << start;
            const std::string text = help.substr(found, help.find('\n', found) - found);
            EXPECT_NE(text.find(" " + std::to_string(preset.bytes) + " "), std::string::npos) << text;
        }
    }
}

TEST(ParseArguments, ReadsEveryOption) {
    ParsedArguments parsed = ParseArguments(Words(
        "split movie.avi -s 100M -d /media/usb --no-batch --batch-keep-parts --batch-delete-self --script -y -q"));
    ASSERT_TRUE(parsed.arguments) << parsed.usageError;
    const CliArguments& split = *parsed.arguments;
    EXPECT_EQ(split.kind, CliCommandKind::Split);
    EXPECT_EQ(split.split.file, "movie.avi");
    EXPECT_EQ(split.split.partSize, 104857600);
    EXPECT_FALSE(split.split.partCount);
    EXPECT_EQ(split.directory, "/media/usb");
    EXPECT_EQ(split.split.batch, false);
    EXPECT_EQ(split.split.batchDeleteParts, false);
    EXPECT_EQ(split.split.batchDeleteSelf, true);
    EXPECT_EQ(split.split.script, true);
    EXPECT_TRUE(split.assumeYes);
    EXPECT_TRUE(split.quiet);

    parsed = ParseArguments(Words("split -p4 movie.avi"));
    ASSERT_TRUE(parsed.arguments) << parsed.usageError;
    EXPECT_EQ(parsed.arguments->split.preset, 4);
    EXPECT_FALSE(parsed.arguments->split.batch);
    EXPECT_FALSE(parsed.arguments->split.script);

    // Only the first '=' of "--at=" splits off the value, and within the value only the first '='
    // ends the position: "1K=b=c" gives position 1024 and name "b=c".
    parsed = ParseArguments(Words("cut data.bin --relative --at 0=a --at=1K=b=c --at 5=c"));
    ASSERT_TRUE(parsed.arguments) << parsed.usageError;
    const CutArguments& cut = parsed.arguments->cut;
    EXPECT_TRUE(cut.relative);
    ASSERT_EQ(cut.entries.size(), 3u);
    EXPECT_EQ(cut.entries[1].position, 1024);
    EXPECT_EQ(cut.entries[1].name, "b=c");
    EXPECT_EQ(cut.entries[2].name, "c");

    // "-d" holds the next word even when it looks like an option; "--" ends the options.
    parsed = ParseArguments(Words("join b.002 --order=listed a.001 -o whole.bin --delete-parts -d -x -- -odd.003"));
    ASSERT_TRUE(parsed.arguments) << parsed.usageError;
    const JoinArguments& join = parsed.arguments->join;
    // Listed order keeps the parts as given, b.002 before a.001, and the word after "--" stays a
    // part although it starts with a dash.
    EXPECT_EQ(join.parts, (std::vector<std::string>{"b.002", "a.001", "-odd.003"}));
    EXPECT_EQ(join.order, JoinOrderMode::Listed);
    EXPECT_EQ(join.outputName, "whole.bin");
    EXPECT_EQ(join.deleteParts, true);
    EXPECT_EQ(ParseArguments(Words("join a.001 a.002 --keep-parts")).arguments->join.deleteParts, false);
    // deleteParts is optional: --delete-parts gives true, --keep-parts false, and neither leaves
    // it empty.
    EXPECT_EQ(ParseArguments(Words("join a.001 a.002")).arguments->join.deleteParts, std::nullopt);
    EXPECT_EQ(parsed.arguments->directory, "-x");

    // The last --recovery counts, as a number of parts or as a percentage.
    parsed = ParseArguments(Words("split a --recovery 10% --recovery 3"));
    ASSERT_TRUE(parsed.arguments) << parsed.usageError;
    // Each --recovery clears the other form, so a count after a percentage leaves the percentage
    // at 0, and the reverse.
    EXPECT_EQ(parsed.arguments->split.recoveryParts, 3);
    EXPECT_EQ(parsed.arguments->split.recoveryPercent, 0);
    parsed = ParseArguments(Words("split a --recovery 3 --recovery=100%"));
    ASSERT_TRUE(parsed.arguments) << parsed.usageError;
    EXPECT_EQ(parsed.arguments->split.recoveryParts, 0);
    EXPECT_EQ(parsed.arguments->split.recoveryPercent, 100);

    // -h or --help anywhere, even after a command and its files, turns the whole line into the
    // help command.
    for (const char* line : {"--help", "-h", "split --help", "join a b -h"})
        EXPECT_EQ(ParseArguments(Words(line)).arguments->kind, CliCommandKind::Help) << line;
    EXPECT_EQ(ParseArguments(Words("--version")).arguments->kind, CliCommandKind::Version);
}

TEST(ProgressLineText, ShowsFilePercentBytesSpeedAndRemainingTime) {
    // 3 MiB of 10 MiB is 30 percent; byte counts group digits with dots, and 3725 seconds left
    // print as 01:02:05.
    EXPECT_EQ(ProgressLineText("movie.avi.003", 1048576 * 3, 1048576 * 10, 2.0, 3725),
              "movie.avi.003  30%  3.145.728 / 10.485.760 Bytes  1.5 MiB/s  01:02:05");
    // The read that finds the end is counted too; the line never passes the total.
    EXPECT_EQ(ProgressLineText("", 101, 100, 0.0, -4), "100%  100 / 100 Bytes  0.0 B/s  00:00:00");
    // A total of 0 counts as 100 percent rather than dividing by zero.
    EXPECT_EQ(ProgressLineText("x", 0, 0, 1.0, 0), "x  100%  0 / 0 Bytes  0.0 B/s  00:00:00");
}

} // namespace
