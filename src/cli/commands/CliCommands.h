#pragma once

#include "cli/CliArguments.h"
#include "engine/operation/Language.h"

#include <optional>

class TBReg;

// What every command needs besides its arguments.
struct CliContext {
    const CliArguments& arguments;
    const TBReg& settingsStore;
    Language language = Language::English;
    // Progress is shown: on stderr, a terminal, without -q; or as JSON lines with --json.
    bool showProgress = false;
};

// Each returns the exit code (ExitCode.h) and has told the user what went wrong, if anything.
int RunSplit(const CliContext& context);
int RunCut(const CliContext& context);
int RunJoin(const CliContext& context);
// The join of a CSV split's set, when the first part given belongs to one; nothing otherwise.
std::optional<int> JoinCsvSetIfOne(const CliContext& context);
int RunVerify(const CliContext& context);
int RunRepair(const CliContext& context);
