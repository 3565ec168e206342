#include "cli/CliHost.h"
#include "cli/CliTexts.h"
#include "cli/ExitCode.h"
#include "cli/JsonLines.h"
#include "cli/StandardStreams.h"
#include "cli/StopSignal.h"
#include "cli/Terminal.h"
#include "cli/commands/CliCommands.h"
#include "cli/commands/JsonRecords.h"
#include "cli/commands/OperationReport.h"
#include "engine/integrity/ChecksumFileLookup.h"
#include "engine/integrity/JoinVerification.h"
#include "engine/io/FileHandle.h"
#include "engine/join/JoinFiles.h"
#include "engine/join/JoinJournal.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"
#include "engine/naming/PartSets.h"
#include "engine/naming/WholeRun.h"
#include "settings/SplitSettings.h"
#include "texts/JoinTexts.h"
#include "texts/MainTexts.h"
#include "texts/OperationTexts.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace {

struct JoinOrder {
    std::vector<std::string> paths;
    std::int64_t totalSize = 0;
};

// How the join ended before it began: an exit code with what was said.
struct Refusal {
    int exitCode = ExitRefused;
};

// The files given, with their sizes for the progress total; names alone when `withSizes` is false.
std::vector<JoinCandidate> CandidatesOf(const std::vector<std::string>& paths, bool withSizes = true) {
    std::vector<JoinCandidate> candidates;
    for (const std::string& path : paths)
        candidates.push_back({path, withSizes ? FileSize(path).value_or(0) : 0, false});
    return candidates;
}

// The output's file name: -o, or the original's name of the parts given (as a .crc beside them
// names it); a single NAME without a part number is the original's name itself. A checksum file
// that cannot be looked at is told when the join looks for it again.
JoinOutputName OutputNameOf(const JoinArguments& arguments) {
    if (arguments.outputName)
        return {*arguments.outputName, false, {}};
    const std::string& first = arguments.parts.front();
    if (arguments.order != JoinOrderMode::Listed && arguments.parts.size() == 1 && !partNumberOf(fileNameOf(first)))
        return {fileNameOf(first), false, {}};
    std::string firstPart = first;
    if (arguments.order != JoinOrderMode::Listed) {
        const JoinPlan plan = planJoin(CandidatesOf(arguments.parts, false), JoinOrderPolicy::NeverAsk);
        if (!plan.parts.empty())
            firstPart = plan.parts.front().path;
    }
    const ChecksumFileLook look = checksumFileBeside(firstPart);
    return joinOutputNameChoice(firstPart, look.systemError == 0 ? look.path : std::nullopt);
}

std::string PathIn(const std::string& folder, const std::string& name) {
    return withTrailingSlash(folder.empty() ? "." : folder) + name;
}

// The run the listing found; a folder that cannot be listed ends the join.
std::variant<std::vector<JoinCandidate>, Refusal> PartsOrRefusal(RunCandidates run) {
    if (run.systemError != 0) {
        PrintError(SystemFailure(run.failedPath, run.systemError));
        return Refusal{ExitFailed};
    }
    return std::move(run.parts);
}

// A single argument: part 1 stands for its run; NAME without a part number for the run beside it
// when NAME.001 exists and NAME does not, or when NAME is an interrupted join's output. Anything
// else that is not a part is refused: copying it as a one-part join could overwrite the user's file.
// Sizes are looked up only for a progress line.
std::variant<std::vector<JoinCandidate>, Refusal> ExpandSingle(const std::string& given, const JoinArguments& arguments,
                                                               bool interruptedJoin, bool withSizes,
                                                               Language language) {
    const bool listed = arguments.order == JoinOrderMode::Listed;
    if (const std::optional<std::int64_t> number = partNumberOf(fileNameOf(given))) {
        if (listed || (*number != 1 && !interruptedJoin))
            return CandidatesOf({given});
        return PartsOrRefusal(interruptedJoin ? runInFolder(partSetPath(given), withSizes)
                                              : runStandingFor(given, withSizes));
    }
    if (!listed && interruptedJoin)
        return PartsOrRefusal(runInFolder(given, withSizes));
    const std::string firstPart = given + PartExtension(1);
    struct stat status {};
    const bool givenExists = ::lstat(given.c_str(), &status) == 0;
    const int givenError = givenExists ? 0 : errno;
    const bool firstPartExists = ::stat(firstPart.c_str(), &status) == 0;
    const int firstPartError = firstPartExists ? 0 : errno;
    // A look that failed is no answer: the user hears which file and why.
    for (const auto& [path, error] : {std::pair{given, givenError}, std::pair{firstPart, firstPartError}}) {
        if (error != 0 && error != ENOENT) {
            PrintError(SystemFailure(path, error));
            return Refusal{ExitFailed};
        }
    }
    if (!givenExists && firstPartExists && !listed)
        return PartsOrRefusal(runInFolder(given, withSizes));
    if (givenExists && firstPartExists) {
        PrintError(originalExistsText(given, firstPart, language));
        return Refusal{};
    }
    PrintError(notAPartText(given, language));
    return Refusal{};
}

// Part-number order; the split's companion files are left out, and the user is told. Files
// without a part number, missing part numbers and, with the delete option, two files of one
// number refuse the join; `--order listed` joins exactly the files given.
std::variant<JoinOrder, Refusal> OrderParts(const std::vector<JoinCandidate>& candidates,
                                            const JoinArguments& arguments, bool setKnown, bool deleteParts,
                                            CliHost& host, Language language) {
    const JoinPlan plan = planJoin(candidates, JoinOrderPolicy::NeverAsk);
    if (!plan.companionsLeftOut.empty())
        host.tell(OperationTextById(OperationText::CompanionsLeftOut, language)
                      .arg(QString::fromStdString(fileNameListText(plan.companionsLeftOut))));
    JoinOrder order;
    if (arguments.order == JoinOrderMode::Auto) {
        std::vector<std::string> withoutNumber;
        for (const JoinCandidate& candidate : candidates) {
            const bool isPart = partNumberOf(fileNameOf(candidate.path)).has_value();
            if (!isPart && std::find(plan.companionsLeftOut.begin(), plan.companionsLeftOut.end(), candidate.path) ==
                               plan.companionsLeftOut.end())
                withoutNumber.push_back(candidate.path);
        }
        if (!withoutNumber.empty()) {
            host.tell(withoutPartNumberText(withoutNumber, language));
            return Refusal{};
        }
        if (deleteParts && !plan.sameNumber.empty()) {
            host.tell(sameNumberText(plan.sameNumber, language));
            return Refusal{};
        }
        if (!plan.gaps.empty() && !setKnown) {
            host.tell(
                CliText(CliMessage::MissingPartsRefused, language).arg(QString::fromStdString(gapListText(plan.gaps))));
            return Refusal{};
        }
        for (const RecognisedPart& part : plan.parts) {
            order.paths.push_back(part.path);
            order.totalSize += part.size;
        }
        return order;
    }
    for (const JoinCandidate& candidate : candidates) {
        if (std::find(plan.companionsLeftOut.begin(), plan.companionsLeftOut.end(), candidate.path) !=
            plan.companionsLeftOut.end())
            continue;
        order.paths.push_back(candidate.path);
        order.totalSize += candidate.size;
    }
    return order;
}

// The part a join begins with: the first given with --order listed, else the lowest part number.
const std::string& FirstToJoin(const std::vector<JoinCandidate>& candidates, const JoinArguments& arguments) {
    if (arguments.order == JoinOrderMode::Listed)
        return candidates.front().path;
    const auto lowest = std::min_element(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        const std::optional<std::int64_t> first = partNumberOf(fileNameOf(a.path));
        const std::optional<std::int64_t> second = partNumberOf(fileNameOf(b.path));
        return first && (!second || *first < *second);
    });
    return lowest->path;
}

// A checksum file beside the first part is used whenever it is there, given or not: a glob such as
// movie.avi.0* does not match it, and a join that can check itself should. A look that fails is no
// answer: it ends the join with the file and the reason (told here).
std::variant<std::optional<std::string>, Refusal> ChecksumFileBeside(const std::string& firstPart) {
    ChecksumFileLook look = checksumFileBeside(firstPart);
    if (look.systemError != 0) {
        PrintError(SystemFailure(look.path.value_or(joinChecksumPathFor(firstPart)), look.systemError));
        return Refusal{ExitFailed};
    }
    return std::move(look.path);
}

// What a check found goes to stdout like other results, unless stdout carries the joined bytes or
// JSON lines. 0, or the errno of the write that failed: a verdict nobody received fails the command.
int PrintLine(CliHost& host, const QString& text, bool bytesOnStdout) {
    if (bytesOnStdout || JsonLinesInUse()) {
        host.tell(text);
        return 0;
    }
    const std::string line = text.toStdString() + "\n";
    return WriteOut(line);
}

// Refused before anything was written because the recovery files cannot rebuild what is lost:
// `repair` exits the same way for the same reason.
bool RefusedForRecovery(const JoinResult& result) {
    const SetRepair::Status status = result.recovery.status;
    return result.error.kind == OperationError::Kind::RecoveryFailed && status != SetRepair::Status::Mismatch &&
           status != SetRepair::Status::DamagedRecovery;
}

} // namespace

int NoOutputChosen(CliHost& host, Language language) {
    if (host.refusalTold())
        return ExitRefused;
    host.tell(TextById(MainText::Cancelled, language));
    return StopSignalled() ? StopSignalExitCode() : ExitRefused;
}

// The outcome, and what the delete option, a checksum file and a resumed join add to it.
int ReportJoin(CliHost& host, const JoinResult& result, const JoinRequest& request, bool quiet, Language language) {
    const std::string& outputPath = request.outputPath;
    const bool bytesOnStdout = request.outputDescriptor.has_value();
    if (const QString rebuilt = rebuiltPartsText(result, language); !rebuilt.isEmpty())
        host.tell(rebuilt);
    if (const QString left = leftOutText(result, language); !left.isEmpty())
        host.tell(left);
    if (result.error.kind == OperationError::Kind::NotResumable) {
        host.tell(notResumableText(result, language));
        return ExitRefused;
    }
    if (const QString problem = checksumProblemText(result, language); !problem.isEmpty()) {
        host.tell(problem);
        if (result.error.kind == OperationError::Kind::ChecksumSetDisagrees && result.verification.gaps.empty())
            host.tell(CliText(CliMessage::ListedOrderHint, language));
        if (bytesOnStdout && result.error.kind == OperationError::Kind::ChecksumMismatch)
            host.tell(CliText(CliMessage::OutputBytesWrong, language));
        if (const QString deleted = partsOnlyInOutputText(result, outputPath, language); !deleted.isEmpty())
            host.tell(deleted);
        // Nothing written for a reason of the files' own is a refusal; an error reading one a failure.
        // Recovery files that cannot rebuild what is lost refuse the join as they refuse `repair`.
        if (result.error.kind == OperationError::Kind::RecoveryFailed)
            return RefusedForRecovery(result) ? ExitRefused : ExitFailed;
        return result.outcome == OperationOutcome::Refused && result.error.systemError == 0 ? ExitRefused : ExitFailed;
    }
    if (bytesOnStdout && result.outcome == OperationOutcome::Failed && result.error.systemError == EPIPE &&
        result.error.path == outputPath) {
        host.tell(CliText(CliMessage::ReaderQuit, language));
        return ExitFailed;
    }
    const int exitCode = ReportOutcome(host, result, language);
    if (result.outcome != OperationOutcome::Completed) {
        if (const QString deleted = partsOnlyInOutputText(result, outputPath, language); !deleted.isEmpty())
            host.tell(deleted);
        return exitCode;
    }
    if (result.resume.alreadyComplete) {
        host.tell(alreadyCompleteText(result, outputPath, language));
        return result.deletion.journalKept && result.deletion.requested ? ExitFailed : exitCode;
    }
    if (result.resume.resumed)
        host.tell(resumedText(result, outputPath, language));
    int printError = 0;
    if (result.verification.verified && !quiet)
        printError =
            PrintLine(host, verifiedText(outputPath, result.verification.checksumPath, language), bytesOnStdout);
    if (result.verification.partsVerified && !quiet && printError == 0)
        printError = PrintLine(host, partsVerifiedText(result, outputPath, language), bytesOnStdout);
    if (printError != 0) {
        PrintError(SystemFailure("stdout", printError));
        return ExitFailed;
    }
    if (const QString archive = archiveText(result, outputPath, language); !archive.isEmpty())
        host.tell(archive);
    if (!result.deletion.partsLeft.empty()) {
        host.tell(partsLeftText(result, outputPath, language));
        return ExitFailed;
    }
    // The output is kept, but a join that skipped a part has not done what was asked.
    return result.missingParts.empty() ? exitCode : ExitFailed;
}

int RunJoin(const CliContext& context) {
    if (const std::optional<int> exitCode = JoinCsvSetIfOne(context))
        return *exitCode;
    const JoinArguments& arguments = context.arguments.join;
    const Language language = context.language;
    CliHost host(language, context.arguments.assumeYes);
    // Bytes handed to standard output cannot be taken back: its parts are always kept.
    const bool toStdout = arguments.outputName == StandardStream;
    const bool deleteParts =
        !toStdout && arguments.deleteParts.value_or(LoadSettings(context.settingsStore).deleteSplitFiles);
    if (toStdout && StandardOutputWasClosed()) {
        host.tell(CliText(CliMessage::StdoutClosed, language));
        return ExitRefused;
    }

    // The journal decides first: an interrupted join into this output is resumed, or refused with
    // what to do, whatever else the arguments would mean.
    const std::string folder = DestinationFolder(context.arguments.directory);
    const JoinOutputName outputName = OutputNameOf(arguments);
    const std::string& name = outputName.name;
    if (!outputName.nameNotTaken.empty())
        host.tell(CliText(CliMessage::CrcNameNotTaken, language)
                      .arg(QString::fromStdString(outputName.nameNotTaken), QString::fromStdString(name)));
    // A name another tool's file gave replaces a file there only on an answer given in person.
    if (outputName.fromChecksumFile)
        host.askInPerson();
    bool interruptedJoin = false;
    if (const int error = toStdout ? 0 : lookForJoinJournal(PathIn(folder, name), interruptedJoin); error != 0) {
        PrintError(SystemFailure(joinJournalPath(PathIn(folder, name)), error));
        return ExitFailed;
    }
    std::vector<JoinCandidate> candidates;
    if (arguments.parts.size() == 1) {
        auto expanded =
            ExpandSingle(arguments.parts.front(), arguments, interruptedJoin, context.showProgress, language);
        if (const Refusal* refusal = std::get_if<Refusal>(&expanded))
            return refusal->exitCode;
        candidates = std::get<std::vector<JoinCandidate>>(std::move(expanded));
    } else {
        candidates = CandidatesOf(arguments.parts, context.showProgress);
    }
    JoinOrder order;
    std::optional<std::string> checksumPath;
    bool gapsForRecovery = false;
    if (!candidates.empty()) {
        // One checksum file decides both whether a gap is known and what the join is checked
        // against: the one beside the part the join begins with.
        const std::string& firstPart = FirstToJoin(candidates, arguments);
        auto beside = ChecksumFileBeside(firstPart);
        if (const Refusal* refusal = std::get_if<Refusal>(&beside))
            return refusal->exitCode;
        checksumPath = std::get<std::optional<std::string>>(std::move(beside));
        const ChecksumRunLook run = checksumPath ? checksumFileNamesRun(*checksumPath, firstPart) : ChecksumRunLook{};
        if (run.systemError != 0) {
            PrintError(SystemFailure(*checksumPath, run.systemError));
            return ExitFailed;
        }
        // Recovery files beside the parts may rebuild what is missing; the join refuses what they cannot.
        gapsForRecovery = !interruptedJoin && !run.namesRun && recoveryFilesBeside(firstPart);
        const bool setKnown = interruptedJoin || gapsForRecovery || run.namesRun;
        auto ordered = OrderParts(candidates, arguments, setKnown, deleteParts, host, language);
        if (const Refusal* refusal = std::get_if<Refusal>(&ordered))
            return refusal->exitCode;
        order = std::get<JoinOrder>(std::move(ordered));
    }

    JoinRequest request;
    request.partPaths = order.paths;
    if (toStdout) {
        request.outputDescriptor = STDOUT_FILENO;
        // A reader that quits shows as a failed write (EPIPE), told like any other.
        ::signal(SIGPIPE, SIG_IGN);
    }
    const std::optional<std::string> outputPath = toStdout ? CliText(CliMessage::StandardOutput, language).toStdString()
                                                           : chooseJoinOutputPath(folder, name, host);
    if (!outputPath)
        return NoOutputChosen(host, language);
    request.outputPath = *outputPath;
    request.deleteParts = deleteParts;
    request.exactList = arguments.order == JoinOrderMode::Listed;
    request.gapsForRecovery = gapsForRecovery;
    request.checksumPath = checksumPath;

    const JoinResult result = host.runShowingProgress(order.totalSize, context.showProgress,
                                                      [&request](CliHost& h) { return joinFiles(request, h); });
    RecordJoinForJson(request, result);
    return ReportJoin(host, result, request, context.arguments.quiet, language);
}
