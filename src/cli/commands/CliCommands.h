#pragma once

#include "cli/CliArguments.h"
#include "engine/operation/Language.h"

#include <optional>

class CliHost;
class TBReg;
struct JoinRequest;
struct JoinResult;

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
// A join's output was not chosen (a question declined or refused, or a stop): the exit code, told.
int NoOutputChosen(CliHost& host, Language language);
// What a join did, as every join tells it (`request` as it was carried out): the exit code.
int ReportJoin(CliHost& host, const JoinResult& result, const JoinRequest& request, bool quiet, Language language);
int RunVerify(const CliContext& context);
int RunRepair(const CliContext& context);
