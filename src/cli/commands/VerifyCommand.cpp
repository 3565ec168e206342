/*
 * Runs the verify command. It finds the checksum file for the given name, plans which files to
 * hash and runs verifyChecksums under the progress display. It then prints one sha256sum-style
 * line per file, unless JSON output is in use, followed by a verdict. A failed read while planning
 * is a failure, while a missing or unrecognised checksum file is a refusal. When a file fails or
 * the set is not confirmed, it checks, in look-only mode, whether recovery files could repair the
 * set.
 */
#include "cli/CliHost.h"
#include "cli/ExitCode.h"
#include "cli/JsonLines.h"
#include "cli/Terminal.h"
#include "cli/commands/CliCommands.h"
#include "cli/commands/JsonRecords.h"
#include "cli/commands/OperationReport.h"
#include "cli/commands/VerifyTexts.h"
#include "engine/integrity/VerifyChecksums.h"
#include "engine/io/FileHandle.h"
#include "engine/join/JoinRecovery.h"
#include "texts/RecoveryTexts.h"
#include "texts/SystemReasonText.h"

#include <cerrno>
#include <cstdio>

namespace {

QString StateText(const FileCheck& check, Language language) {
    switch (check.state) {
    case FileCheck::State::Ok:
        return VerifyTextById(VerifyText::Ok, language);
    case FileCheck::State::Failed:
        return VerifyTextById(VerifyText::Failed, language);
    case FileCheck::State::Missing:
        return VerifyTextById(VerifyText::Missing, language);
    case FileCheck::State::NotNamed:
        return VerifyTextById(VerifyText::NotNamed, language);
    case FileCheck::State::Unreadable:
        // Breaks out of the switch so that the Unreadable text, which takes the system's reason,
        // is built below. A state outside the listed ones ends there too.
        break;
    }
    return VerifyTextById(VerifyText::Unreadable, language).arg(SystemReasonText(check.systemError, language));
}

// One line on stdout as sha256sum -c writes it: "name: state", the name escaped when it needs it.
// 0, or the errno of the failed write.
int PrintCheck(const FileCheck& check, Language language) {
    const std::string line =
        checksumReportName(check.fileName) + ": " + StateText(check, language).toStdString() + "\n";
    return WriteOut(line);
}

// A failing set with recovery files beside it: whether they can repair it, and how.
void TellWhetherRecoveryFilesCanRepair(CliHost& host, const std::string& folder, const std::string& checksumPath,
                                       Language language) {
    std::string setName = fileNameOf(checksumPath);
    if (!setName.ends_with(".sha256"))
        return;
    // Drops the 7 characters of ".sha256", so "movie.avi.sha256" gives the set name "movie.avi".
    setName.resize(setName.size() - 7);
    SetRepairOptions lookOnly;
    // The repair routine is asked only to assess the set; no host is passed to it.
    lookOnly.lookOnly = true;
    const SetRepair look = repairAgainstChecksumFile(folder, setName, lookOnly);
    if (look.status == SetRepair::Status::NoRecoveryFiles)
        return;
    if (look.status == SetRepair::Status::Failed) {
        PrintError(SystemFailure(look.path, look.systemError, language));
        return;
    }
    for (const QString& line : RepairOutcomeLines(look, setName, language))
        host.tell(line);
}

} // namespace

int RunVerify(const CliContext& context) {
    const Language language = context.language;
    int lookError = 0;
    const std::string checksumPath = checksumFileToVerify(context.arguments.verifyFile, lookError);
    if (lookError != 0) {
        PrintError(SystemFailure(checksumPath, lookError, language));
        return ExitFailed;
    }
    const VerifyPlan plan = planVerify(checksumPath, context.arguments.verifyFile);
    // No checksum file to be found, or a file that is none, is a refusal; a failed read a failure.
    if (plan.reading.systemError != 0) {
        PrintError(SystemFailure(checksumPath, plan.reading.systemError, language));
        return plan.reading.systemError == ENOENT ? ExitRefused : ExitFailed;
    }
    if (!plan.reading.entries) {
        PrintError(VerifyTextById(VerifyText::NotChecksumFile, language).arg(QString::fromStdString(checksumPath)));
        return ExitRefused;
    }
    if (plan.systemError != 0) {
        PrintError(SystemFailure(plan.failedPath, plan.systemError, language));
        return ExitFailed;
    }

    CliHost host(language, context.arguments.assumeYes);
    const VerifyResult result = host.runShowingProgress(plan.totalBytes, context.showProgress,
                                                        [&plan](CliHost& h) { return verifyChecksums(plan, h); });
    RecordVerifyForJson(plan.folder, result);
    // The first failed write to stdout stops further lines, but the loop goes on so that
    // unreadable files are still named on stderr.
    int printError = 0;
    for (const FileCheck& check : result.checks) {
        // With --json the checks are in the result line.
        if (printError == 0 && !JsonLinesInUse())
            printError = PrintCheck(check, language);
        // As sha256sum does, a file that could not be read is named on stderr with the reason.
        if (check.state == FileCheck::State::Unreadable)
            PrintError(SystemFailure(check.unreadablePath.empty() ? plan.folder + check.fileName : check.unreadablePath,
                                     check.systemError, language));
    }
    if (printError != 0) {
        PrintError(SystemFailure("stdout", printError, language));
        return ExitFailed;
    }
    // A stopped or failed run is reported through ReportOutcome and gets no verdict.
    if (result.outcome != OperationOutcome::Completed)
        return ReportOutcome(host, result, language);

    bool originalOk = false;
    bool joinedOk = false;
    bool joinedFailed = false;
    bool anyFailed = false;
    bool notNamed = false;
    for (const FileCheck& check : result.checks) {
        originalOk = originalOk || (check.isOriginal && check.state == FileCheck::State::Ok);
        joinedOk = joinedOk || (check.joinedFromParts && check.state == FileCheck::State::Ok);
        joinedFailed = joinedFailed || (check.joinedFromParts && check.state == FileCheck::State::Failed);
        anyFailed = anyFailed || check.state == FileCheck::State::Failed || check.state == FileCheck::State::Unreadable;
        notNamed = notNamed || check.state == FileCheck::State::NotNamed;
    }
    if (!context.arguments.quiet) {
        // The first true test wins, worst first. One Failed part together with one NotNamed file
        // gives SomeFileFailed, and a failed join is named before any other failure.
        const VerifyText verdict = joinedFailed        ? VerifyText::PartsDoNotJoin
                                   : anyFailed         ? VerifyText::SomeFileFailed
                                   : notNamed          ? VerifyText::NotTheSet
                                   : !result.confirmed ? VerifyText::NotConfirmed
                                   : joinedOk          ? VerifyText::PartsJoinIntoOriginal
                                   : originalOk        ? VerifyText::OriginalConfirmed
                                                       : VerifyText::PartsConfirmed;
        host.tell(VerifyTextById(verdict, language));
    }
    if (anyFailed || !result.confirmed)
        TellWhetherRecoveryFilesCanRepair(host, plan.folder, checksumPath, language);
    // The exit code follows confirmed alone, so --quiet changes only what is told.
    return result.confirmed ? ExitDone : ExitFailed;
}
