/*
 * Runs the split command. It sizes the source, which is a named file or standard input, then lays
 * the command-line choices over the stored settings and derives a part size. It fills a
 * SplitRequest and runs splitFile under CliHost's progress display. Afterwards it records the JSON
 * result and tells the user about an empty stream, an unsafe batch name, files of an earlier split
 * and line cutting before ReportOutcome gives the exit code. The order matters: EffectiveSettings
 * fixes the split mode, and both the rows check and PartSizeFor depend on that mode.
 */
#include "cli/CliHost.h"
#include "cli/CliTexts.h"
#include "cli/ExitCode.h"
#include "cli/Terminal.h"
#include "cli/commands/CliCommands.h"
#include "cli/commands/JsonRecords.h"
#include "cli/commands/OperationReport.h"
#include "engine/split/SplitFile.h"
#include "settings/LineCuttingSettings.h"
#include "settings/PartArithmetic.h"
#include "settings/RejoinBatchSettings.h"
#include "settings/RejoinScriptSettings.h"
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

// The stored settings with the command line's choices laid over them; a part size given stays
// a number (PartSizeFor).
SplitSettings EffectiveSettings(const SplitArguments& arguments, const TBReg& store) {
    SplitSettings settings = LoadSettings(store);
    // The branches exclude each other in priority order: a byte size beats a preset, which beats a
    // part count. For a byte size only the mode is set here; the number itself is read in
    // PartSizeFor.
    if (arguments.partSize) {
        settings.splitMode = SplitMode::BySize;
    } else if (arguments.preset) {
        ApplySizeChoice(settings, *arguments.preset);
        settings.splitMode = SplitMode::BySize;
    } else if (arguments.partCount) {
        // The text keeps the full count, while the position is clamped to int's range.
        settings.fileCountText = QString::number(*arguments.partCount);
        settings.fileCountPosition =
            static_cast<int>(std::min<std::int64_t>(*arguments.partCount, std::numeric_limits<int>::max()));
        settings.splitMode = SplitMode::ByCount;
    }
    settings.batchFile = arguments.batch.value_or(settings.batchFile);
    settings.batchDeleteParts = arguments.batchDeleteParts.value_or(settings.batchDeleteParts);
    settings.batchDeleteItself = arguments.batchDeleteSelf.value_or(settings.batchDeleteItself);
    settings.checksumFile = arguments.checksums.value_or(settings.checksumFile);
    // Placed after the size choices so that --rows overrides whatever mode they set.
    if (arguments.rows) {
        settings.rowsPerPartText = QString::number(*arguments.rows);
        settings.splitMode = SplitMode::ByRows;
    }
    // CSV can only be switched on here; switching it off happens through --no-lines-whole below.
    settings.csv = settings.csv || arguments.csv;
    // True only when --no-lines-whole was given; an empty optional does not compare equal to
    // false.
    if (arguments.linesWhole == false) {
        // Whole bytes asked for: the stored CSV and rows choices give way to the stored size.
        settings.csv = false;
        if (settings.splitMode == SplitMode::ByRows)
            ApplySplitMode(settings, SplitMode::BySize);
    }
    // Runs after the block above, so an absent option keeps the stored value.
    settings.linesWhole = arguments.linesWhole.value_or(settings.linesWhole);
    return settings;
}

// What a split at line ends has to tell: why it was refused, the parts larger than the size, the
// batch file a CSV set does not get.
void TellAboutLines(CliHost& host, const SplitRequest& request, const SplitResult& result, Language language) {
    if (result.lineRefusal != LineSplitRefusal::None)
        host.tell(LineRefusalText(result, request.partSize, language));
    if (!result.oversizeParts.empty())
        host.tell(OversizePartsText(result, request.partSize, language));
    // request.lines is dereferenced without a check because RunSplit calls this only when lines is
    // set.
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

// The part size the command line or the settings give for a source of `size` bytes; for a pipe
// (no size), the size they give whatever the source's, or nothing when they split into a number
// of parts. Says why not.
std::optional<std::int64_t> PartSizeFor(const SplitArguments& arguments, const SplitSettings& settings,
                                        std::optional<std::int64_t> size, Language language, int& exitCode) {
    // Preset to the refusal code so that each return without a size carries a code. Only a stream
    // split by count changes it, to the usage code.
    exitCode = ExitRefused;
    const std::int64_t askedBytes =
        arguments.partSize ? *arguments.partSize : PartBytes(settings.sizeText, settings.sizeIndex);
    if (size) {
        // With a known size, an explicit byte size is planned directly; otherwise the settings'
        // mode, by size or by count, decides. A plan with no usable part size falls through to the
        // TooFewParts message.
        const PartPlan plan = arguments.partSize ? PlanBySize(*size, askedBytes) : PlanParts(settings, *size);
        if (const std::optional<std::int64_t> partSize = plan.usablePartSize())
            return partSize;
    } else if (settings.splitMode == SplitMode::ByCount) {
        PrintError(CliText(CliMessage::StreamNeedsPartSize, language));
        exitCode = ExitUsage;
        return std::nullopt;
    } else if (askedBytes >= 1) {
        return askedBytes;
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
    // A named file that cannot be stat'ed fails at once, with errno as set by that stat. Standard
    // input without a size is allowed and is split as a stream.
    if (!fromInput && !sourceSize) {
        PrintError(SystemFailure(arguments.file, errno, language));
        return ExitFailed;
    }

    const SplitSettings settings = EffectiveSettings(arguments, context.settingsStore);
    const bool byRows = settings.splitMode == SplitMode::ByRows;
    if (byRows && !RowsPerPart(settings)) {
        PrintError(LineSplitTextById(LineSplitText::RowsNotANumber, language).arg(settings.rowsPerPartText));
        return ExitRefused;
    }
    int refusalCode = ExitRefused;
    // By rows the rows alone decide where the parts end.
    const std::optional<std::int64_t> partSize =
        byRows ? 1 : PartSizeFor(arguments, settings, sourceSize, language, refusalCode);
    if (!partSize)
        return refusalCode;

    SplitRequest request;
    // For standard input the path is only a label for messages; the bytes come from the
    // descriptor.
    request.sourcePath = fromInput ? CliText(CliMessage::StandardInput, language).toStdString() : arguments.file;
    if (fromInput) {
        request.sourceDescriptor = STDIN_FILENO;
        request.originalName = arguments.originalName;
    }
    request.destinationFolder = DestinationFolder(context.arguments.directory);
    request.partSize = *partSize;
    if (settings.batchFile)
        request.batch = RejoinBatchOptionsFor(settings, language);
    // An explicit --script or --no-script wins; otherwise the settings decide.
    if (arguments.script.value_or(WritesRejoinScript(settings)))
        request.script = RejoinScriptOptionsFor(settings, language);
    request.askBeforeReplacingRejoinFiles = true;
    request.checksums = settings.checksumFile;
    request.verifyWritten = arguments.verifyWritten.value_or(settings.verifyWritten);
    // --recovery, either way, stands for both settings.
    const bool recoveryGiven = arguments.recoveryParts || arguments.recoveryPercent;
    request.recoveryPercent = recoveryGiven ? arguments.recoveryPercent.value_or(0) : RecoveryPercent(settings);
    // A percentage excludes a part count. With --recovery 10% the percent is 10 and the parts are
    // 0. With --recovery 2 the percent falls back to 0 and the parts are 2. With neither option
    // both values come from the settings, and the percent takes precedence.
    request.recoveryParts = request.recoveryPercent > 0
                                ? 0
                                : arguments.recoveryParts.value_or(recoveryGiven ? 0 : RecoveryPartCount(settings));
    request.earlierBatchTexts = RejoinBatchTextsOfEveryLanguage();
    if (EndsPartsAtLines(settings))
        request.lines = LineCuttingFor(settings);
    if (request.lines && arguments.csvDelimiter)
        request.lines->delimiter = *arguments.csvDelimiter;

    CliHost host(language, context.arguments.assumeYes);
    if (fromInput)
        host.takeInputAsData();
    // With no known size the progress total is unknown.
    const SplitResult result = host.runShowingProgress(sourceSize.value_or(UnknownTotal), context.showProgress,
                                                       [&request](CliHost& h) { return splitFile(request, h); });
    RecordSplitForJson(request, result);
    // An empty stream is told and refused before any other message.
    if (result.emptySource) {
        host.tell(CliText(CliMessage::StreamEmpty, language));
        return ExitRefused;
    }
    if (result.batch.status == RejoinBatchResult::Status::UnsafeName)
        host.tell(UnsafeBatchNameText(result.batch, language));
    TellAboutEarlierSplit(host, result, language);
    if (request.lines) {
        TellAboutLines(host, request, result, language);
        // A line refusal returns the refusal code here, so ReportOutcome is not reached for it.
        if (result.lineRefusal != LineSplitRefusal::None)
            return ExitRefused;
    }
    return ReportOutcome(host, result, language);
}
