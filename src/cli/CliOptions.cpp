/*
 * Holds the one table of options that parsing, help and shell completion share, with lookup by
 * either spelling and a bitmask test of which commands accept an option. Each entry gives its id,
 * its short and long names, a CliCommandSet mask and whether a value follows the option.
 */
#include "cli/CliOptions.h"

#include <array>

namespace {

using enum CliOptionId;

// New options go here; the help texts and the completions in data/completion (bash, zsh, fish) are checked
// against this.
constexpr std::array Options{
    CliOption{Directory, "-d", "--directory", ForEvery, true},
    CliOption{Yes, "-y", "--yes", ForEvery, false},
    CliOption{Quiet, "-q", "--quiet", ForEvery, false},
    CliOption{Help, "-h", "--help", ForEvery, false},
    CliOption{Size, "-s", "--size", ForSplit, true},
    CliOption{Parts, "-n", "--parts", ForSplit, true},
    CliOption{Preset, "-p", "--preset", ForSplit, true},
    CliOption{Name, "", "--name", ForSplit, true},
    CliOption{Batch, "", "--batch", ForSplit, false},
    CliOption{NoBatch, "", "--no-batch", ForSplit, false},
    CliOption{BatchDeleteParts, "", "--batch-delete-parts", ForSplit, false},
    CliOption{BatchKeepParts, "", "--batch-keep-parts", ForSplit, false},
    CliOption{BatchDeleteSelf, "", "--batch-delete-self", ForSplit, false},
    CliOption{BatchKeepSelf, "", "--batch-keep-self", ForSplit, false},
    CliOption{Script, "", "--script", ForSplit, false},
    CliOption{NoScript, "", "--no-script", ForSplit, false},
    CliOption{Checksums, "", "--checksums", ForSplit, false},
    CliOption{NoChecksums, "", "--no-checksums", ForSplit, false},
    CliOption{Recovery, "", "--recovery", ForSplit, true},
    CliOption{LinesWhole, "", "--lines-whole", ForSplit, false},
    CliOption{NoLinesWhole, "", "--no-lines-whole", ForSplit, false},
    CliOption{Rows, "", "--rows", ForSplit, true},
    CliOption{Csv, "", "--csv", ForSplit, false},
    CliOption{CsvDelimiter, "", "--csv-delimiter", ForSplit, true},
    CliOption{At, "", "--at", ForCut, true},
    CliOption{Relative, "", "--relative", ForCut, false},
    CliOption{Output, "-o", "--output", ForJoin, true},
    CliOption{Order, "", "--order", ForJoin, true},
    CliOption{DeleteParts, "", "--delete-parts", ForJoin, false},
    CliOption{KeepParts, "", "--keep-parts", ForJoin, false},
    CliOption{Json, "", "--json", ForSplit | ForJoin | ForVerify | ForRepair, false},
    CliOption{VerifyWritten, "", "--verify-written", ForSplit, false},
};

} // namespace

// The table has static storage duration, so the returned span stays valid for the whole run.
std::span<const CliOption> CliOptionTable() {
    return Options;
}

// A linear scan in table order, where the first match wins. Names are compared whole, so
// '--size=4K' finds nothing. The empty-short-name check stops an empty name from matching options
// that lack a short form, and no long name is empty, so '' gives nullptr.
const CliOption* FindCliOption(std::string_view name) {
    for (const CliOption& option : Options) {
        if (name == option.longName || (!option.shortName.empty() && name == option.shortName))
            return &option;
    }
    return nullptr;
}

// Help and Version have no bit in CliCommandSet and fall to default, so no option belongs to them.
// For example, --json's mask holds Split, Join, Verify and Repair, so it belongs to Join but not
// to Cut.
bool OptionBelongsTo(const CliOption& option, CliCommandKind kind) {
    switch (kind) {
    case CliCommandKind::Split:
        // The unsigned mask converts to bool, so any set bit of the command gives true.
        return option.commands & ForSplit;
    case CliCommandKind::Cut:
        return option.commands & ForCut;
    case CliCommandKind::Join:
        return option.commands & ForJoin;
    case CliCommandKind::Verify:
        return option.commands & ForVerify;
    case CliCommandKind::Repair:
        return option.commands & ForRepair;
    default:
        return false;
    }
}
