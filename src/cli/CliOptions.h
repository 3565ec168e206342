#pragma once

#include "cli/CliCommandKind.h"

#include <span>
#include <string_view>

enum class CliOptionId {
    Directory,
    Yes,
    Quiet,
    Help,
    Size,
    Parts,
    Preset,
    Name,
    Batch,
    NoBatch,
    BatchDeleteParts,
    BatchKeepParts,
    BatchDeleteSelf,
    BatchKeepSelf,
    Script,
    NoScript,
    Checksums,
    NoChecksums,
    At,
    Relative,
    Output,
    Order,
    DeleteParts,
    KeepParts,
    Recovery,
    LinesWhole,
    NoLinesWhole,
    Rows,
    Csv,
    CsvDelimiter,
    Json,
    VerifyWritten,
};

// The commands an option belongs to.
enum CliCommandSet : unsigned {
    ForSplit = 1u << 0,
    ForCut = 1u << 1,
    ForJoin = 1u << 2,
    ForVerify = 1u << 3,
    ForRepair = 1u << 4,
    ForEvery = ForSplit | ForCut | ForJoin | ForVerify | ForRepair,
};

// One option of `parcelon`: the parser, the help and the shell completion all go by this.
struct CliOption {
    CliOptionId id;
    std::string_view shortName; // "-s", or empty
    std::string_view longName;  // "--size"
    unsigned commands;          // CliCommandSet
    bool takesValue;
};

std::span<const CliOption> CliOptionTable();

// The option named "-s" or "--size"; nullptr for a name the table does not hold.
const CliOption* FindCliOption(std::string_view name);

// Whether `option` belongs to a command of this kind.
bool OptionBelongsTo(const CliOption& option, CliCommandKind kind);
