#include "cli/CliHost.h"
#include "cli/CliTexts.h"
#include "cli/ExitCode.h"
#include "cli/StandardStreams.h"
#include "cli/Terminal.h"
#include "cli/commands/CliCommands.h"
#include "cli/commands/JsonRecords.h"
#include "cli/commands/OperationReport.h"
#include "engine/io/PathNames.h"
#include "engine/join/CsvSetJoin.h"
#include "engine/join/JoinFiles.h"
#include "engine/join/JoinJournal.h"
#include "engine/naming/CsvPartNames.h"
#include "engine/naming/PartNaming.h"
#include "settings/SplitSettings.h"
#include "texts/LineSplitTexts.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace {

// NAME given alone stands for the CSV set its checksum file NAME.sha256 describes, as NAME.001 stands
// for its run: when NAME is not there, or is the output of an interrupted join (its journal beside
// `outputPath`). A look that failed is told and ends the join (the exit code).
std::variant<CsvSetLookup, int> SetOfOriginal(const std::string& given, const std::string& outputPath,
                                              Language language) {
    struct stat status {};
    const bool givenExists = ::lstat(given.c_str(), &status) == 0;
    if (!givenExists && errno != ENOENT) {
        PrintError(SystemFailure(given, errno, language));
        return ExitFailed;
    }
    bool interruptedJoin = false;
    if (const int error = outputPath.empty() ? 0 : lookForJoinJournal(outputPath, interruptedJoin); error != 0) {
        PrintError(SystemFailure(joinJournalPath(outputPath), error, language));
        return ExitFailed;
    }
    if (givenExists && !interruptedJoin)
        return CsvSetLookup{};
    return csvSetListedIn(checksumFilePath(given));
}

// Where the rebuilt bytes go: standard output, or the file -o names (by default the original's
// name) in the destination folder, asked about as any join's output. An exit code ends the join.
std::optional<int> TakeOutput(const CliContext& context, const CsvSet& set, CliHost& host, CsvJoinRequest& request) {
    const JoinArguments& arguments = context.arguments.join;
    const Language language = context.language;
    if (arguments.outputName == StandardStream) {
        if (StandardOutputWasClosed()) {
            host.tell(CliText(CliMessage::StdoutClosed, language));
            return ExitRefused;
        }
        request.outputDescriptor = STDOUT_FILENO;
        request.outputPath = CliText(CliMessage::StandardOutput, language).toStdString();
        // A reader that quits shows as a failed write (EPIPE), told like any other.
        ::signal(SIGPIPE, SIG_IGN);
        return std::nullopt;
    }
    const std::string folder = withTrailingSlash(DestinationFolder(context.arguments.directory));
    const std::string name = arguments.outputName.value_or(set.original.fileName);
    struct stat status {};
    if (::lstat((folder + name).c_str(), &status) != 0 && errno != ENOENT) {
        // A file we cannot look at may be there: never replace it unasked.
        PrintError(SystemFailure(folder + name, errno, language));
        return ExitFailed;
    }
    const std::optional<std::string> outputPath = chooseJoinOutputPath(folder, name, host);
    if (!outputPath)
        return NoOutputChosen(host, language);
    request.outputPath = *outputPath;
    return std::nullopt;
}

} // namespace

std::optional<int> JoinCsvSetIfOne(const CliContext& context) {
    const JoinArguments& arguments = context.arguments.join;
    const Language language = context.language;
    const bool toStdout = arguments.outputName == StandardStream;
    const std::string& first = arguments.parts.front();
    const bool originalGiven = arguments.parts.size() == 1 && !csvOriginalNameOf(fileNameOf(first)) &&
                               !partNumberOf(fileNameOf(first)) && arguments.order != JoinOrderMode::Listed;
    CsvSetLookup lookup;
    if (originalGiven) {
        const std::string outputPath = toStdout ? std::string()
                                                : withTrailingSlash(DestinationFolder(context.arguments.directory)) +
                                                      arguments.outputName.value_or(fileNameOf(first));
        auto found = SetOfOriginal(first, outputPath, language);
        if (const int* exitCode = std::get_if<int>(&found))
            return *exitCode;
        lookup = std::get<CsvSetLookup>(std::move(found));
    } else {
        lookup = csvSetOf(first);
    }
    if (lookup.systemError != 0) {
        PrintError(SystemFailure(lookup.checksumPath, lookup.systemError, language));
        return ExitFailed;
    }
    if (!lookup.set)
        return std::nullopt;
    const CsvSet& set = *lookup.set;
    // Every file given has to be one of the set's parts: the set is joined whole, in its order.
    for (const std::string& given : originalGiven ? std::vector<std::string>{} : arguments.parts) {
        const std::string name = fileNameOf(given);
        const bool listed = std::any_of(set.parts.begin(), set.parts.end(),
                                        [&](const ChecksumEntry& part) { return part.fileName == name; });
        const std::optional<std::string> checksumPath = csvChecksumPathFor(given);
        if (!listed || !checksumPath || lexicalPath(*checksumPath) != lexicalPath(set.checksumPath)) {
            PrintError(LineSplitTextById(LineSplitText::CsvPartOutsideSet, language)
                           .arg(QString::fromStdString(given), QString::fromStdString(set.checksumPath)));
            return ExitRefused;
        }
    }
    CliHost host(language, context.arguments.assumeYes);
    CsvJoinRequest request;
    // Bytes handed to standard output cannot be taken back: its parts are always kept.
    request.deleteParts =
        !toStdout && arguments.deleteParts.value_or(LoadSettings(context.settingsStore).deleteSplitFiles);
    if (const std::optional<int> exitCode = TakeOutput(context, set, host, request))
        return *exitCode;
    // The sizes are looked up only for a progress line.
    std::int64_t total = 0;
    for (const std::string& part : context.showProgress ? csvPartPaths(set) : std::vector<std::string>{})
        total += FileSize(part).value_or(0);
    const JoinResult result =
        host.runShowingProgress(total, context.showProgress, [&](CliHost& h) { return joinCsvSet(set, request, h); });
    // Told and recorded as an ordinary join of the set's parts, checked against its checksum file.
    JoinRequest asJoin;
    asJoin.partPaths = csvPartPaths(set);
    asJoin.outputPath = request.outputPath;
    asJoin.outputDescriptor = request.outputDescriptor;
    asJoin.deleteParts = request.deleteParts;
    asJoin.checksumPath = set.checksumPath;
    RecordJoinForJson(asJoin, result);
    return ReportJoin(host, result, asJoin, context.arguments.quiet, language);
}
