#pragma once

#include "cli/CliCommandKind.h"
#include "engine/split/SpecialSplit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class JoinOrderMode {
    Auto,  // part-number order when it is clear, else the order given
    Listed // the order given
};

// The FILE that stands for standard input (split) or standard output (join -o).
inline constexpr std::string_view StandardStream = "-";

struct SplitArguments {
    std::string file;         // StandardStream: standard input
    std::string originalName; // --name: what the parts of standard input are named after
    // At most one of the three; none means the stored setting.
    std::optional<std::int64_t> partSize;
    std::optional<std::int64_t> partCount;
    std::optional<int> preset; // the preset's size index
    // Unset means the stored setting.
    std::optional<bool> batch;
    std::optional<bool> batchDeleteParts;
    std::optional<bool> batchDeleteSelf;
    std::optional<bool> script;
    std::optional<bool> checksums;
    std::optional<std::int64_t> recoveryParts;
    std::optional<std::int64_t> recoveryPercent; // --recovery P%: fine slices instead of parts
    // Parts end where lines end: --lines-whole, --no-lines-whole; unset means the stored setting.
    std::optional<bool> linesWhole;
    std::optional<std::int64_t> rows;  // --rows: lines (records) per part
    bool csv = false;                  // --csv: records with the header in every part
    std::optional<char> csvDelimiter;  // --csv-delimiter
    std::optional<bool> verifyWritten; // set only to true: --verify-written
};

struct CutArguments {
    std::string file;
    std::vector<CutEntry> entries;
    bool relative = false;
};

struct JoinArguments {
    std::vector<std::string> parts;
    std::optional<std::string> outputName; // StandardStream: standard output
    JoinOrderMode order = JoinOrderMode::Auto;
    std::optional<bool> deleteParts; // none: the stored setting
};

struct CliArguments {
    CliCommandKind kind = CliCommandKind::Help;
    std::string directory; // empty: the current folder
    bool assumeYes = false;
    bool quiet = false;
    bool json = false; // --json: stdout carries JSON lines
    SplitArguments split;
    CutArguments cut;
    JoinArguments join;
    std::string verifyFile; // a checksum file, a part or the original
    std::string repairFile; // a part, the original's name or its NAME.par2
};

struct ParsedArguments {
    std::optional<CliArguments> arguments;
    std::string usageError; // set when arguments is empty
};

// args excludes the program name.
ParsedArguments ParseArguments(const std::vector<std::string>& args);

// "4096", "100K", "100M", "2G" (1024-based, either case) -> bytes; nothing when the text is not
// such a number or the bytes do not fit in 64 bits.
std::optional<std::int64_t> ParseByteCount(std::string_view text);
