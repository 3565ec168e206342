#include "cli/CliHost.h"
#include "cli/CliTexts.h"
#include "cli/ExitCode.h"
#include "cli/Terminal.h"
#include "cli/commands/CliCommands.h"
#include "cli/commands/JsonRecords.h"
#include "cli/commands/OperationReport.h"
#include "engine/split/SplitFile.h"
#include "settings/PartArithmetic.h"
#include "settings/RejoinBatchSettings.h"
#include "settings/RejoinScriptSettings.h"
#include "settings/SettingsDisplay.h"
#include "settings/SplitSettings.h"
#include "texts/EarlierSplitTexts.h"
#include "texts/LineSplitTexts.h"
#include "texts/MainTexts.h"
#include "texts/UnsafeBatchNameText.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <unistd.h>

namespace {

// The stored settings with the command line's choices laid over them.
SplitSettings EffectiveSettings(const SplitArguments& arguments, const TBReg& store) {
    SplitSettings settings = LoadSettings(store);
    if (arguments.partSize) {
        settings.sizeIndex = CustomBytesIndex;
        settings.sizeText = QString::number(*arguments.partSize);
        settings.splitMode = SplitMode::BySize;
    } else if (arguments.preset) {
        ApplySizeChoice(settings, *arguments.preset);
        settings.splitMode = SplitMode::BySize;
    } else if (arguments.partCount) {
        settings.fileCountText = QString::number(*arguments.partCount);
        settings.fileCountPosition =
            static_cast<int>(std::min<std::int64_t>(*arguments.partCount, std::numeric_limits<int>::max()));
        settings.splitMode = SplitMode::ByCount;
    }
    settings.batchFile = arguments.batch.value_or(settings.batchFile);
    settings.batchDeleteParts = arguments.batchDeleteParts.value_or(settings.batchDeleteParts);
    settings.batchDeleteItself = arguments.batchDeleteSelf.value_or(settings.batchDeleteItself);
    settings.checksumFile = arguments.checksums.value_or(settings.checksumFile);
    settings.linesWhole = arguments.linesWhole.value_or(settings.linesWhole) || arguments.rows || arguments.csv;
    return settings;
}

// Where the parts end when they end with lines: by rows, by count or by the part size.
LineCutting LineCuttingFor(const SplitArguments& arguments, const SplitSettings& settings) {
    LineCutting cutting;
    cutting.csv = arguments.csv;
    cutting.delimiter = arguments.csvDelimiter.value_or(',');
    cutting.rowsPerPart = arguments.rows.value_or(0);
    if (!arguments.rows && settings.splitMode == SplitMode::ByCount)
        cutting.partCount = settings.fileCountText.toLongLong();
    return cutting;
}

// What a split at line ends has to tell: why it was refused, the parts larger than the size, the
// batch file a CSV set does not get.
void TellAboutLines(CliHost& host, const SplitRequest& request, const SplitResult& result, Language language) {
    if (result.lineRefusal == LineSplitRefusal::HeaderTooLong)
        host.tell(LineSplitTextById(LineSplitText::HeaderTooLong, language));
    if (result.lineRefusal == LineSplitRefusal::SizeBelowFirstRecord)
        host.tell(LineSplitTextById(LineSplitText::SizeBelowFirstRecord, language).arg(request.partSize));
    if (!result.oversizeParts.empty())
        host.tell(OversizePartsText(result, request.partSize, language));
    if (result.outcome == OperationOutcome::Completed && request.lines->csv && request.batch)
        host.tell(LineSplitTextById(LineSplitText::NoBatchForCsv, language));
}

// The files of an earlier split that were removed or left, and a script that is not executable.
void TellAboutEarlierSplit(CliHost& host, const SplitResult& result, Language language) {
    if (!result.earlierFilesRemoved.empty())
        host.tell(EarlierSplitTextWithFiles(EarlierSplitText::FilesRemoved, result.earlierFilesRemoved, language));
    if (result.outcome == OperationOutcome::Completed && !result.unprovenFilesLeft.empty())
        host.tell(EarlierSplitTextWithFiles(EarlierSplitText::UnprovenFilesLeft, result.unprovenFilesLeft, language));
    if (result.scriptModeFailure.kind != OperationError::Kind::None)
        host.tell(EarlierSplitTextById(EarlierSplitText::ScriptNotExecutable, language)
                      .arg(QString::fromStdString(result.scriptModeFailure.path),
                           QString::fromStdString(result.scriptModeFailure.reason())));
}

// The part size the settings give for a source of `size` bytes; for a pipe (no size), the size
// they give whatever the source's, or nothing when they split into a number of parts. Says why not.
std::optional<std::int64_t> PartSizeFor(const SplitSettings& settings, std::optional<std::int64_t> size,
                                        Language language, int& exitCode) {
    exitCode = ExitRefused;
    if (size) {
        const OriginalSize original{QString::number(*size), FileChoice::One};
        if (const auto partSize = UsablePartSize(ComputeSettingsDisplay(settings, original, language)))
            return partSize;
    } else if (settings.splitMode == SplitMode::ByCount) {
        PrintError(CliText(CliMessage::StreamNeedsPartSize, language));
        exitCode = ExitUsage;
        return std::nullopt;
    } else if (const std::int64_t partSize = PartBytes(settings.sizeText, settings.sizeIndex); partSize >= 1) {
        return partSize;
    }
    PrintError(TextById(MainText::TooFewParts, language));
    return std::nullopt;
}

} // namespace

int RunSplit(const CliContext& context) {
    const SplitArguments& arguments = context.arguments.split;
    const Language language = context.language;
    const bool fromInput = arguments.file == StandardStream;
    std::optional<std::int64_t> sourceSize = fromInput ? StandardInputSize() : FileSize(arguments.file);
    if (!fromInput && !sourceSize) {
        PrintError(SystemFailure(arguments.file, errno));
        return ExitFailed;
    }

    const SplitSettings settings = EffectiveSettings(arguments, context.settingsStore);
    int refusalCode = ExitRefused;
    // By rows the rows alone decide where the parts end.
    const std::optional<std::int64_t> partSize =
        arguments.rows ? 1 : PartSizeFor(settings, sourceSize, language, refusalCode);
    if (!partSize)
        return refusalCode;

    SplitRequest request;
    request.sourcePath = fromInput ? CliText(CliMessage::StandardInput, language).toStdString() : arguments.file;
    if (fromInput) {
        request.sourceDescriptor = STDIN_FILENO;
        request.originalName = arguments.originalName;
    }
    request.destinationFolder = DestinationFolder(context.arguments.directory);
    request.partSize = *partSize;
    if (settings.batchFile)
        request.batch = RejoinBatchOptionsFor(settings, language);
    if (arguments.script.value_or(WritesRejoinScript(settings)))
        request.script = RejoinScriptOptionsFor(settings, language);
    request.askBeforeReplacingRejoinFiles = true;
    request.checksums = settings.checksumFile;
    request.verifyWritten = arguments.verifyWritten.value_or(settings.verifyWritten);
    // --recovery, either way, stands for both settings.
    const bool recoveryGiven = arguments.recoveryParts || arguments.recoveryPercent;
    request.recoveryPercent = fromInput       ? 0
                              : recoveryGiven ? arguments.recoveryPercent.value_or(0)
                                              : RecoveryPercent(settings);
    request.recoveryParts = fromInput || request.recoveryPercent > 0
                                ? 0
                                : arguments.recoveryParts.value_or(recoveryGiven ? 0 : RecoveryPartCount(settings));
    request.earlierBatchTexts = RejoinBatchTextsOfEveryLanguage();
    if (settings.linesWhole)
        request.lines = LineCuttingFor(arguments, settings);

    CliHost host(language, context.arguments.assumeYes);
    if (request.lines && (request.recoveryParts > 0 || request.recoveryPercent > 0)) {
        host.tell(LineSplitTextById(LineSplitText::NoRecovery, language));
        request.recoveryParts = 0;
        request.recoveryPercent = 0;
    } else if (fromInput && (RecoveryPartCount(settings) > 0 || RecoveryPercent(settings) > 0)) {
        host.tell(CliText(CliMessage::StreamNoRecovery, language));
    }
    if (fromInput)
        host.takeInputAsData();
    const SplitResult result = host.runShowingProgress(sourceSize.value_or(UnknownTotal), context.showProgress,
                                                       [&request](CliHost& h) { return splitFile(request, h); });
    RecordSplitForJson(request, result);
    if (result.emptySource) {
        host.tell(CliText(CliMessage::StreamEmpty, language));
        return ExitRefused;
    }
    if (result.batch.status == RejoinBatchResult::Status::UnsafeName)
        host.tell(UnsafeBatchNameText(result.batch, language));
    TellAboutEarlierSplit(host, result, language);
    if (request.lines) {
        TellAboutLines(host, request, result, language);
        if (result.lineRefusal != LineSplitRefusal::None)
            return ExitRefused;
    }
    return ReportOutcome(host, result, language);
}
