#include "cli/CliHost.h"
#include "cli/ExitCode.h"
#include "cli/Terminal.h"
#include "cli/commands/CliCommands.h"
#include "cli/commands/OperationReport.h"
#include "engine/join/CsvSetJoin.h"
#include "engine/join/JoinFiles.h"
#include "settings/SplitSettings.h"
#include "texts/JoinTexts.h"
#include "texts/LineSplitTexts.h"
#include "texts/MainTexts.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

std::optional<int> JoinCsvSetIfOne(const CliContext& context) {
    const JoinArguments& arguments = context.arguments.join;
    const Language language = context.language;
    // Standard output takes the ordinary join, which tells that these are not its parts.
    if (arguments.outputName == StandardStream)
        return std::nullopt;
    const CsvSetLookup lookup = csvSetOf(arguments.parts.front());
    if (lookup.systemError != 0) {
        PrintError(SystemFailure(arguments.parts.front(), lookup.systemError));
        return ExitFailed;
    }
    if (!lookup.set)
        return std::nullopt;
    const CsvSet& set = *lookup.set;
    // Every file given has to be one of the set's parts: the set is joined whole, in its order.
    for (const std::string& given : arguments.parts) {
        const std::string name = fileNameOf(given);
        const bool listed = std::any_of(set.parts.begin(), set.parts.end(),
                                        [&](const ChecksumEntry& part) { return part.fileName == name; });
        if (!listed || csvSetOf(given).set.value_or(CsvSet{}).checksumPath != set.checksumPath) {
            PrintError(LineSplitTextById(LineSplitText::CsvPartOutsideSet, language)
                           .arg(QString::fromStdString(given), QString::fromStdString(set.checksumPath)));
            return ExitRefused;
        }
    }
    CliHost host(language, context.arguments.assumeYes);
    if (arguments.deleteParts.value_or(LoadSettings(context.settingsStore).deleteSplitFiles))
        host.tell(LineSplitTextById(LineSplitText::CsvPartsKept, language));
    const std::string folder = withTrailingSlash(DestinationFolder(context.arguments.directory));
    const std::string outputPath = folder + arguments.outputName.value_or(set.original.fileName);
    const bool outputExists = ::access(outputPath.c_str(), F_OK) == 0;
    if (!outputExists && errno != ENOENT) {
        // A file we cannot look at may be there: never replace it unasked.
        PrintError(SystemFailure(outputPath, errno));
        return ExitFailed;
    }
    if (outputExists && !host.confirmOverwrite(outputPath)) {
        if (host.refusalTold())
            return ExitRefused;
        host.tell(TextById(MainText::Cancelled, language));
        return ExitRefused;
    }
    std::int64_t total = 0;
    for (const ChecksumEntry& part : set.parts)
        total += FileSize(set.folder + part.fileName).value_or(0);
    const OperationResult result = host.runShowingProgress(total, context.showProgress,
                                                           [&](CliHost& h) { return joinCsvSet(set, outputPath, h); });
    if (result.error.kind == OperationError::Kind::ChecksumMismatch) {
        // Told as any join tells it; the output was never put in place.
        JoinResult report;
        static_cast<OperationResult&>(report) = result;
        report.verification.outputDamaged = result.error.path == outputPath;
        host.tell(checksumProblemText(report, language));
        return ExitFailed;
    }
    const int exitCode = ReportOutcome(host, result, language);
    if (result.outcome == OperationOutcome::Completed && !context.arguments.quiet)
        WriteOut(verifiedText(outputPath, set.checksumPath, language).toStdString() + "\n");
    return exitCode;
}
