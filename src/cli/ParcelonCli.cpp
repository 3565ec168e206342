/*
 * Runs one command-line invocation. The stored language is read first, then the arguments are
 * parsed. A usage error prints the message and a hint and exits with ExitUsage. Help and version
 * are printed straight to stdout before any signal handling or settings check. Every other command
 * runs only after the settings store has loaded its values. Its exit code passes through a final
 * JSON result line when --json is given, and a failure to write that line turns the exit code into
 * ExitFailed.
 */
#include "cli/ParcelonCli.h"

#include "cli/ExitCode.h"
#include "cli/JsonLines.h"
#include "cli/StopSignal.h"
#include "cli/Terminal.h"
#include "cli/commands/CliCommands.h"
#include "cli/commands/OperationReport.h"
#include "cli/help/HelpText.h"
#include "cli/help/UsageErrorText.h"
#include "core/TBReg.h"
#include "texts/MainTexts.h"
#include "texts/ProgramIdentity.h"
#include "texts/StoreTexts.h"
#include "texts/StoredLanguage.h"

namespace {

// A failed write, such as a closed pipe, is reported on stderr with its errno, and the command
// ends with ExitFailed instead of ExitDone.
int PrintOut(const std::string& text, Language language) {
    if (const int error = WriteOut(text); error != 0) {
        PrintError(SystemFailure("stdout", error, language));
        return ExitFailed;
    }
    return ExitDone;
}

// Help and Version never reach this switch, so every kind not listed here is run as a join.
int RunCommand(const CliContext& context) {
    switch (context.arguments.kind) {
    case CliCommandKind::Split:
        return RunSplit(context);
    case CliCommandKind::Cut:
        return RunCut(context);
    case CliCommandKind::Verify:
        return RunVerify(context);
    case CliCommandKind::Repair:
        return RunRepair(context);
    default:
        return RunJoin(context);
    }
}

// The command's result as the last JSON line; a reader that cannot take it fails the command.
int EndJsonLines(std::string_view command, int exitCode, Language language) {
    if (const int error = WriteJsonResult(command, exitCode); error != 0) {
        PrintError(SystemFailure("stdout", error, language));
        return ExitFailed;
    }
    return exitCode;
}

} // namespace

int RunParcelon(const std::vector<std::string>& args) {
    const TBReg store(ProgramIdentity::SettingsProgram, ProgramIdentity::SettingsCompany);
    // The language is read before parsing, so usage errors are already in the stored language.
    const Language language = ReadStoredLanguage(store);
    const ParsedArguments parsed = ParseArguments(args);
    if (!parsed.arguments) {
        PrintError(QStringLiteral("parcelon: ") + UsageErrorText(parsed.usageError, language));
        WriteError(QString::fromStdString(UsageHint(language)));
        return ExitUsage;
    }
    const CliArguments& arguments = *parsed.arguments;
    switch (arguments.kind) {
    case CliCommandKind::Help:
        return PrintOut(HelpText(language), language);
    case CliCommandKind::Version:
        return PrintOut((ProgramIdentity::Name + ProgramIdentity::Version).toStdString() + "\n", language);
    default:
        break;
    }

    InstallStopSignal();
    // Set before the context is built and any command writes, so SIGPIPE is already ignored when
    // the first JSON line goes out.
    if (arguments.json)
        UseJsonLines();
    // JSON progress goes to stdout, so it is shown even when stderr is not a terminal or --quiet
    // is given.
    const CliContext context{arguments, store, language, (StderrIsTerminal() && !arguments.quiet) || arguments.json};
    // The stored settings decide what a command writes and deletes: without them it does nothing.
    int exitCode = ExitFailed;
    // When the values cannot be held, no command runs and the exit code stays ExitFailed; with
    // --json the result line is still written.
    if (SettingsFileRead problem; !store.holdValues(problem))
        PrintError(StoreReadFailedText(store.storePath(), problem, context.language));
    else
        exitCode = RunCommand(context);
    // The first argument is passed as the result line's command, and a failed write replaces the
    // exit code.
    return arguments.json ? EndJsonLines(args.front(), exitCode, language) : exitCode;
}
