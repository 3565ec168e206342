/*
 * Runs a split from the command line. It measures the source, lays the command-line choices over
 * the stored settings, and derives a part size through the same settings display the window uses.
 * It refuses without writing when no usable size results. It then fills a SplitRequest, with batch
 * and script options only where chosen, and runs splitFile under a CliHost whose progress total is
 * the source size. Afterwards it reports an unsafe batch name, files of an earlier split, and a
 * script that could not be made executable. The outcome sets the exit code.
 */
#include "cli/CliCommands.h"
#include "cli/CliHost.h"
#include "cli/CliTexts.h"
#include "cli/ExitCode.h"
#include "cli/OperationReport.h"
#include "cli/Terminal.h"
#include "components/core/EarlierSplitTexts.h"
#include "components/core/UnsafeBatchNameText.h"
#include "dialogs/model/RejoinBatchSettings.h"
#include "dialogs/model/RejoinScriptSettings.h"
#include "dialogs/model/SettingsDisplay.h"
#include "dialogs/model/SplitSettings.h"
#include "engine/SplitFile.h"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace {

enum MainTextId { TooFewParts = 3 };

// The stored settings with the command line's choices laid over them.
SplitSettings EffectiveSettings(const SplitArguments& arguments, const TBReg& store) {
    SplitSettings settings = LoadSettings(store);
    if (arguments.partSize) {
        // An exact byte count becomes the custom size text, so 1048576 is stored as "1048576"
        // under CustomBytesIndex.
        settings.sizeIndex = CustomBytesIndex;
        settings.sizeText = QString::number(*arguments.partSize);
        settings.splitMode = SplitMode::BySize;
    } else if (arguments.preset) {
        ApplySizeChoice(settings, *arguments.preset);
        settings.splitMode = SplitMode::BySize;
    } else if (arguments.partCount) {
        settings.fileCountText = QString::number(*arguments.partCount);
        // The text keeps the full count, while the position is capped at the largest int.
        settings.fileCountPosition =
            static_cast<int>(std::min<std::int64_t>(*arguments.partCount, std::numeric_limits<int>::max()));
        settings.splitMode = SplitMode::ByCount;
    }
    settings.batchFile = arguments.batch.value_or(settings.batchFile);
    settings.batchDeleteParts = arguments.batchDeleteParts.value_or(settings.batchDeleteParts);
    settings.batchDeleteItself = arguments.batchDeleteSelf.value_or(settings.batchDeleteItself);
    settings.checksumFile = arguments.checksums.value_or(settings.checksumFile);
    return settings;
}

// The files of an earlier split that were removed or left, and a script that is not executable.
void TellAboutEarlierSplit(CliHost& host, const SplitResult& result, int language) {
    if (!result.earlierFilesRemoved.empty())
        host.tell(EarlierSplitTextWithFiles(EarlierSplitText::FilesRemoved, result.earlierFilesRemoved, language));
    // Files left unproven are reported only when the split completed. Removed files are reported
    // whatever the outcome.
    if (result.outcome == OperationOutcome::Completed && !result.unprovenFilesLeft.empty())
        host.tell(EarlierSplitTextWithFiles(EarlierSplitText::UnprovenFilesLeft, result.unprovenFilesLeft, language));
    if (result.scriptModeFailure.kind != OperationError::Kind::None)
        host.tell(EarlierSplitTextById(EarlierSplitText::ScriptNotExecutable, language)
                      .arg(QString::fromStdString(result.scriptModeFailure.path),
                           QString::fromStdString(result.scriptModeFailure.reason())));
}

} // namespace

int RunSplit(const CliContext& context) {
    const SplitArguments& arguments = context.arguments.split;
    const int language = context.languageCode;
    // No size means the source could not be examined. The errno left by that failure is reported
    // and nothing is written.
    const std::optional<std::int64_t> sourceSize = FileSize(arguments.file);
    if (!sourceSize) {
        PrintError(SystemFailure(arguments.file, errno));
        return ExitFailed;
    }

    const SplitSettings settings = EffectiveSettings(arguments, context.settingsStore);
    // The source size enters the settings display as text, with a single file chosen.
    const OriginalSize original{QString::number(*sourceSize), FileChoice::One};
    const std::optional<std::int64_t> partSize = UsablePartSize(ComputeSettingsDisplay(settings, original, language));
    // No usable part size means the settings give too few parts. The command is refused before any
    // file is opened for writing.
    if (!partSize) {
        PrintError(MainText(TooFewParts, language));
        return ExitRefused;
    }

    SplitRequest request;
    request.sourcePath = arguments.file;
    request.destinationFolder = DestinationFolder(context.arguments.directory);
    request.partSize = *partSize;
    if (settings.batchFile)
        request.batch = RejoinBatchOptionsFor(settings, language);
    // The command line decides whether a rejoin script is written. Without the option, the stored
    // settings decide.
    if (arguments.script.value_or(WritesRejoinScript(settings)))
        request.script = RejoinScriptOptionsFor(settings, language);
    // Replacing existing rejoin files always goes through a question, which the host may answer
    // itself when assumeYes is set.
    request.askBeforeReplacingRejoinFiles = true;
    request.checksums = settings.checksumFile;
    request.recoveryParts = arguments.recoveryParts.value_or(RecoveryPartCount(settings));
    request.earlierBatchTexts = RejoinBatchTextsOfEveryLanguage();

    // The host is created only now: errors before this point are printed directly, with no
    // progress display to pause.
    CliHost host(language, context.arguments.assumeYes);
    const SplitResult result = host.runShowingProgress(*sourceSize, context.showProgress,
                                                       [&request](CliHost& h) { return splitFile(request, h); });
    // An unsafe batch name is reported before the outcome, so it stays visible above the final
    // report.
    if (result.batch.status == RejoinBatchResult::Status::UnsafeName)
        host.tell(UnsafeBatchNameText(result.batch, language));
    TellAboutEarlierSplit(host, result, language);
    return ReportOutcome(host, result, language);
}
