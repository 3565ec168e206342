/*
 * Runs the main window's split, special split and join commands. Each command reads the settings
 * store and the window's file list on the UI thread and takes the user through its dialogs:
 * destination, special split or join order. It then builds a request, calls beginCopy, and hands
 * the copy to the runner's worker. The completion lambda runs back on the UI thread and calls
 * endOperation before any extra report boxes. Every command clears m_state.StopRequested before
 * asking for a destination. Split results refill m_state.PartNames, and the join keeps its final
 * part order in m_state.JoinList.
 */
#include "app/operations/OperationCommands.h"

#include "app/ProgramState.h"
#include "app/list/FileFacts.h"
#include "app/operations/OperationRunner.h"
#include "app/operations/OperationWindow.h"
#include "app/operations/OrderDialogParts.h"
#include "app/operations/ProgressDisplay.h"
#include "components/MessageService.h"
#include "core/QtNumberText.h"
#include "core/StringLists.h"
#include "core/TBReg.h"
#include "dialogs/DestinationDialog.h"
#include "dialogs/JoinOrderDialog.h"
#include "dialogs/SpecialSplitDialog.h"
#include "engine/integrity/ChecksumFileLookup.h"
#include "engine/integrity/JoinVerification.h"
#include "engine/io/FileHandle.h"
#include "engine/io/PathNames.h"
#include "engine/join/JoinFiles.h"
#include "engine/join/JoinJournal.h"
#include "engine/naming/PartNaming.h"
#include "engine/naming/WholeRun.h"
#include "engine/split/SpecialSplit.h"
#include "engine/split/SplitFile.h"
#include "settings/CsvDelimiterDetection.h"
#include "settings/LineCuttingSettings.h"
#include "settings/PartArithmetic.h"
#include "settings/RejoinBatchSettings.h"
#include "settings/RejoinScriptSettings.h"
#include "settings/SettingsDisplay.h"
#include "settings/SplitSettings.h"
#include "texts/EarlierSplitTexts.h"
#include "texts/JoinTexts.h"
#include "texts/LineSplitTexts.h"
#include "texts/MainTexts.h"
#include "texts/OperationTexts.h"
#include "texts/ProgramIdentity.h"
#include "texts/UnsafeBatchNameText.h"

#include <algorithm>

namespace {

// The file a split works on: the first selected one, else the first in the list.
const JoinCandidate* sourceOf(const std::vector<JoinCandidate>& files) {
    // Returns a pointer into `files`, so it is valid only while that vector lives; an empty list
    // gives nullptr.
    for (const JoinCandidate& file : files) {
        if (file.selected)
            return &file;
    }
    return files.empty() ? nullptr : &files.front();
}

// The size the special split dialog is handed: the only item's, or the only selected item's.
QString specialSplitSizeText(const std::vector<JoinCandidate>& files) {
    // "0" stays when neither rule applies: for example three files with none or two selected. With
    // two files and one selected, the selected one's size wins; a lone file that is also selected
    // gives the same size twice.
    QString size = QStringLiteral("0");
    if (files.size() == 1)
        size = QString::number(files.front().size);
    const auto selectedCount = std::count_if(files.begin(), files.end(), [](const auto& f) { return f.selected; });
    if (selectedCount == 1)
        size = QString::number(sourceOf(files)->size);
    return size;
}

// Entries keep their order; a position that is not a whole number becomes cut position 0 rather
// than being dropped.
std::vector<CutEntry> cutEntriesOf(const QList<SpecialSplitEntry>& entries) {
    std::vector<CutEntry> cuts;
    cuts.reserve(static_cast<std::size_t>(entries.size()));
    for (const SpecialSplitEntry& entry : entries)
        cuts.push_back({wholeNumber(entry.position).value_or(0), entry.name.toStdString()});
    return cuts;
}

// The original's checksum file beside the first part (ours before other tools'), when it is
// among the files the join considers (the selected ones, or all when none is).
std::optional<std::string> listedChecksumFile(const std::vector<JoinCandidate>& files, const std::string& firstPart) {
    // The paths from joinChecksumPathsFor are tried in their order, so the earliest one present in
    // the considered files wins. Paths are compared normalised, but the file's path as listed is
    // what is returned.
    const bool anySelected = std::any_of(files.begin(), files.end(), [](const auto& f) { return f.selected; });
    for (const std::string& path : joinChecksumPathsFor(firstPart)) {
        const std::string wanted = normalisedPath(path);
        for (const JoinCandidate& file : files) {
            if ((file.selected || !anySelected) && normalisedPath(file.path) == wanted)
                return file.path;
        }
    }
    return std::nullopt;
}

} // namespace

// Holds only references to the window, tools and dialogs; they are shared with the caller, not
// owned.
OperationCommands::OperationCommands(OperationWindow& window, const OperationTools& tools,
                                     DestinationDialog& destination, JoinOrderDialog& joinOrder,
                                     SpecialSplitDialog& specialSplit, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_state(tools.state)
    , m_reg(tools.reg)
    , m_progress(tools.progress)
    , m_destination(destination)
    , m_joinOrder(joinOrder)
    , m_specialSplit(specialSplit)
    , m_runner(tools.runner) {}

QString OperationCommands::text(MainText text) const {
    return TextById(text, m_window.language());
}

void OperationCommands::showMessage(const QString& text, int flags) const {
    MessageService::current().showMessage(text, ProgramIdentity::MessageTitle, flags);
}

// With no gaps it returns true without asking; otherwise only an explicit Yes lets the join go on.
bool OperationCommands::confirmMissingParts(const JoinPlan& plan) const {
    if (plan.gaps.empty())
        return true;
    const QString question = OperationTextById(OperationText::MissingParts, m_window.language())
                                 .arg(QString::fromStdString(gapListText(plan.gaps)));
    return MessageService::current().showMessage(question, ProgramIdentity::MessageTitle, MbExclamationYesNo) ==
           MessageAnswer::Yes;
}

// leftOut is taken by value so the erase does not alter the caller's list. Erasing first means a
// list holding only the verified checksum file shows no box.
void OperationCommands::reportLeftOut(const JoinResult& result, std::vector<std::string> leftOut) const {
    // The checksum file the join checked itself against needs no word.
    std::erase(leftOut, result.verification.checksumPath);
    if (result.outcome != OperationOutcome::Completed || leftOut.empty())
        return;
    showMessage(OperationTextById(OperationText::CompanionsLeftOut, m_window.language())
                    .arg(QString::fromStdString(fileNameListText(leftOut))),
                MbInformationOk);
}

// Up to three boxes in this order. Removed earlier files are reported whatever the outcome, since
// they are gone even if the split then failed.
void OperationCommands::reportEarlierSplit(const SplitResult& result) const {
    const Language language = m_window.language();
    if (!result.earlierFilesRemoved.empty())
        showMessage(EarlierSplitTextWithFiles(EarlierSplitText::FilesRemoved, result.earlierFilesRemoved, language),
                    MbInformationOk);
    if (result.outcome == OperationOutcome::Completed && !result.unprovenFilesLeft.empty())
        showMessage(EarlierSplitTextWithFiles(EarlierSplitText::UnprovenFilesLeft, result.unprovenFilesLeft, language),
                    MbExclamationOk);
    if (result.scriptModeFailure.kind != OperationError::Kind::None)
        showMessage(EarlierSplitTextById(EarlierSplitText::ScriptNotExecutable, language)
                        .arg(QString::fromStdString(result.scriptModeFailure.path),
                             QString::fromStdString(result.scriptModeFailure.reason())),
                    MbExclamationOk);
}

// Oversize parts are reported for any outcome; the note that CSV splits get no batch file comes
// only after a completed CSV line split that asked for one.
void OperationCommands::reportLineEnds(const SplitRequest& request, const SplitResult& result) const {
    const Language language = m_window.language();
    if (!result.oversizeParts.empty())
        showMessage(OversizePartsText(result, request.partSize, language), MbExclamationOk);
    if (result.outcome == OperationOutcome::Completed && request.lines && request.lines->csv && request.batch)
        showMessage(LineSplitTextById(LineSplitText::NoBatchForCsv, language), MbInformationOk);
}

// m_reg is const here, yet the last folder is both read and written through it, with Pop and Push.
std::optional<QString> OperationCommands::chooseDestination() {
    const TBReg& reg = m_reg;
    m_destination.setLanguage(m_window.language());
    m_destination.setDestDir(reg.Pop(QStringLiteral("LastDestDir")));
    m_destination.exec();
    // Stored also when cancelled: the folder the user was looking at is offered next time.
    reg.Push(QStringLiteral("LastDestDir"), m_destination.DestDir());
    if (m_destination.Cancelled())
        return std::nullopt;
    QString folder = m_destination.DestDir();
    // The trailing "/" lets callers append a file name directly, as lookBesideRun does with folder
    // + outputName.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The byte counter is zeroed before the display starts, so a new copy does not begin from the
// previous operation's count.
void OperationCommands::beginCopy(std::int64_t totalBytes) {
    m_state.ByteCounter = 0;
    m_window.setBusy(true);
    m_progress.start(totalBytes);
}

// Completed and Refused both finish the progress and clear Busy themselves. Refused always empties
// the file panel before its box. Failed shows its box first and leaves the rest to stopOperation.
void OperationCommands::endOperation(const OperationResult& result, bool clearStatus, const QString& failureText) {
    const Language language = m_window.language();
    switch (result.outcome) {
    case OperationOutcome::Completed:
        m_progress.finish();
        if (clearStatus)
            m_window.showOperationFile(QString());
        m_window.setBusy(false);
        return;
    case OperationOutcome::Stopped:
        // The Stop command has already reset the display and cleared Busy.
        return;
    case OperationOutcome::Declined:
        m_window.stopOperation();
        return;
    case OperationOutcome::Failed:
        // Text priority: the caller's failureText, then the kind-specific text for the three
        // listed kinds, else the general write error with the path and the reason.
        if (!failureText.isEmpty())
            showMessage(failureText, MbExclamationOk);
        else if (result.error.kind == OperationError::Kind::ReadFailed ||
                 result.error.kind == OperationError::Kind::DestinationFolder ||
                 result.error.kind == OperationError::Kind::WrittenPartDiffers)
            showMessage(OperationFailureText(result.error, language), MbExclamationOk);
        else
            showMessage(text(MainText::WriteError) + QStringLiteral("\n\n") +
                            QString::fromStdString(result.error.path) + QStringLiteral(": ") +
                            QString::fromStdString(result.error.reason()),
                        MbExclamationOk);
        m_window.stopOperation();
        return;
    case OperationOutcome::Refused:
        m_progress.finish();
        m_window.showOperationFile(QString());
        m_window.setBusy(false);
        if (!failureText.isEmpty())
            showMessage(failureText, MbExclamationOk);
        else
            showMessage(OperationRefusalText(result.error, language), MbExclamationOk);
        return;
    }
}

void OperationCommands::Splitten1Click() {
    const Language language = m_window.language();
    const std::vector<JoinCandidate> files = m_window.listCandidates();
    const SplitSettings settings = LoadSettings(m_reg);
    const JoinCandidate* source = sourceOf(files);
    // By rows the rows alone decide where the parts end.
    const bool byRows = settings.splitMode == SplitMode::ByRows;
    // The rows check runs only when there is a source; with no file at all the command falls
    // through to the TooFewParts message below.
    if (byRows && source && !RowsPerPart(settings)) {
        showMessage(LineSplitTextById(LineSplitText::RowsNotANumber, language).arg(settings.rowsPerPartText),
                    MbExclamationOk);
        return;
    }
    // By rows, PlanParts is skipped and partSize is 1, so the list's original size does not
    // matter; otherwise an empty optional means the settings give too few parts.
    const std::optional<std::int64_t> partSize =
        byRows ? 1 : PlanParts(settings, m_window.listOriginalSize().bytes()).usablePartSize();
    if (!partSize || !source) {
        showMessage(text(MainText::TooFewParts), MbExclamationOk);
        return;
    }
    // Cleared before the destination dialog so a stop left over from earlier does not end this
    // split.
    m_state.StopRequested = false;
    const std::optional<QString> folder = chooseDestination();
    if (!folder)
        return;
    // Emptied before the run; the completion lambda refills it from the result's part names.
    m_state.PartNames.clear();

    SplitRequest request;
    request.sourcePath = source->path;
    request.destinationFolder = folder->toStdString();
    request.partSize = *partSize;
    if (settings.batchFile)
        request.batch = RejoinBatchOptionsFor(settings, language);
    if (WritesRejoinScript(settings))
        request.script = RejoinScriptOptionsFor(settings, language);
    request.checksums = settings.checksumFile;
    request.verifyWritten = settings.verifyWritten;
    request.recoveryPercent = RecoveryPercent(settings);
    // A recovery percent takes precedence: when it is above 0, the part count is forced to 0.
    request.recoveryParts = request.recoveryPercent > 0 ? 0 : RecoveryPartCount(settings);
    request.earlierBatchTexts = RejoinBatchTextsOfEveryLanguage();
    // Cutting at line ends overrides both recovery settings, zeroing the part count and the
    // percent.
    if (EndsPartsAtLines(settings)) {
        // Recovery files need parts of one size; the box says so beside the option.
        request.lines = LineCuttingFor(settings);
        request.recoveryParts = 0;
        // A CSV file's own header tells its delimiter where it shows one clearly.
        const std::optional<CsvDelimiter> detected =
            settings.csv ? DetectedCsvDelimiterOfFile(QString::fromStdString(source->path)) : std::nullopt;
        if (detected)
            request.lines->delimiter = DelimiterCharacter(*detected);
        request.recoveryPercent = 0;
    }

    // The progress total is the source's size on disk now, not the size the list showed.
    beginCopy(FileSizeOf(QString::fromStdString(source->path)));
    // The request is captured by value into both lambdas, so the worker and the completion each
    // read their own copy after this function has returned.
    m_runner.start<SplitResult>([request](OperationHost& host) { return splitFile(request, host); },
                                [this, language, request](const SplitResult& result) {
                                    m_state.PartNames = toQStringList(result.partNames);
                                    // endOperation runs before the extra boxes, so Busy and the
                                    // progress are already cleared when the unsafe batch name,
                                    // earlier split and line end reports appear.
                                    endOperation(result, true, LineRefusalText(result, request.partSize, language));
                                    if (result.batch.status == RejoinBatchResult::Status::UnsafeName)
                                        showMessage(UnsafeBatchNameText(result.batch, language), MbExclamationOk);
                                    reportEarlierSplit(result);
                                    reportLineEnds(request, result);
                                });
}

void OperationCommands::Spezial1Click() {
    const std::vector<JoinCandidate> files = m_window.listCandidates();
    const JoinCandidate* source = sourceOf(files);
    // With no file in the list the command ends silently, before any dialog.
    if (!source)
        return;
    m_specialSplit.setLanguage(m_window.language());
    m_specialSplit.setOriginalSize(specialSplitSizeText(files));
    // The cut dialog comes before the destination; cancelling either one ends the command with
    // nothing started.
    m_specialSplit.exec();
    if (m_specialSplit.Cancelled())
        return;
    m_state.StopRequested = false;
    const std::optional<QString> folder = chooseDestination();
    if (!folder)
        return;

    SpecialSplitRequest request;
    request.sourcePath = source->path;
    request.destinationFolder = folder->toStdString();
    request.entries = cutEntriesOf(m_specialSplit.entries());
    // The dialog's two counting modes map one to one onto the engine's: from the file's start, or
    // from the previous cut.
    request.counting = m_specialSplit.counting() == SpecialSplitCounting::FromFileStart ? CutCounting::FromStart
                                                                                        : CutCounting::FromPreviousPart;

    beginCopy(FileSizeOf(QString::fromStdString(source->path)));
    m_runner.start<SpecialSplitResult>(
        [request](OperationHost& host) { return specialSplit(request, host); },
        [this](const SpecialSplitResult& result) {
            endOperation(result, true);
            // The file may have shrunk since the dialog checked it.
            if (result.outcome == OperationOutcome::Completed && result.partPaths.empty())
                showMessage(OperationTextById(OperationText::NothingCut, m_window.language()), MbExclamationOk);
        });
}

void OperationCommands::Zusammenfhren1Click() {
    const Language language = m_window.language();
    const SplitSettings settings = LoadSettings(m_reg);
    m_state.StopRequested = false;
    // The destination is asked first; the candidates are read only after it is chosen.
    const std::optional<QString> folder = chooseDestination();
    if (!folder)
        return;

    // The list cannot change from here to the copy: nothing below lets events in but modal boxes.
    std::vector<JoinCandidate> candidates = m_window.listCandidates();
    // Part 1 alone stands for its whole run, as the command-line tool takes it.
    const bool wholeRun = candidates.size() == 1 && partNumberOf(fileNameOf(candidates.front().path)) == 1;
    if (wholeRun) {
        RunCandidates run = runStandingFor(candidates.front().path);
        // A failed look at the folder shows which path and why, and ends the join before any
        // planning.
        if (run.systemError != 0) {
            showLookFailure(run.failedPath, run.systemError);
            return;
        }
        candidates = std::move(run.parts);
    }
    // When this returns true the command ends here, without the general planning below.
    if (joinCsvSetIfOne(candidates, *folder))
        return;
    JoinPlan plan = planJoin(candidates, settings.joinOrder);
    if (plan.nothingRecognised) {
        // A CSV part without its set gets its own text; an empty text falls back to the general
        // "nothing recognised" one.
        const QString csvPart = csvPartWithoutSetText(candidates);
        showMessage(csvPart.isEmpty() ? OperationTextById(OperationText::NothingRecognised, language) : csvPart,
                    MbExclamationOk);
        return;
    }
    // Deleting would take the parts of one number away, whichever of them the output holds.
    if (settings.deleteSplitFiles && !plan.sameNumber.empty()) {
        showMessage(sameNumberText(plan.sameNumber, language), MbExclamationOk);
        return;
    }
    // A checksum file tells which parts belong, and so does an interrupted join being resumed; the
    // join checks them itself. Listed files use only a listed checksum file, a run the one beside it.
    // The checksum file that excuses a gap is the one the join is then checked against.
    bool setKnown = false;
    std::optional<std::string> checksumFile;
    // A run taken from part 1 looks beside that part and for an interrupted join's journal; listed
    // files use only a checksum file that is itself in the list.
    if (!plan.joinList.empty() && wholeRun) {
        const std::optional<BesideRun> beside = lookBesideRun(plan.joinList.front(), *folder);
        if (!beside)
            return;
        setKnown = beside->setKnown;
        checksumFile = beside->checksumFile;
    } else if (!plan.joinList.empty()) {
        checksumFile = listedChecksumFile(candidates, plan.joinList.front());
        setKnown = checksumFile.has_value();
    }
    // Gaps are asked about only when neither a checksum file nor an interrupted join vouches for
    // the set.
    if (!setKnown && !confirmMissingParts(plan))
        return;
    // The plan's order stands unless the order dialog is shown, in which case the user's
    // arrangement replaces it.
    m_state.JoinList = toQStringList(plan.joinList);
    if (plan.showOrderDialog) {
        m_joinOrder.setLanguage(language);
        const OrderDialogParts offered = orderDialogParts(plan.joinList, checksumFile);
        m_joinOrder.setPartList(offered.offered);
        m_joinOrder.setLeftOutParts(offered.leftOutNames, offered.checksumName);
        m_joinOrder.setNameText(QString::fromStdString(joinOutputNameFor(plan.joinList.front(), checksumFile)));
        m_joinOrder.exec();
        if (m_joinOrder.Cancelled())
            return;
        m_state.JoinList = m_joinOrder.PartList();
    }
    // An empty list, for example every part removed in the order dialog, ends the join silently.
    if (m_state.JoinList.isEmpty())
        return;

    // The name follows the first part after any reordering, not the plan's first part.
    const QString name = outputName(m_state.JoinList.front().toStdString(), checksumFile);
    const std::optional<std::string> outputPath =
        chooseJoinOutputPath(folder->toStdString(), name.toStdString(), m_runner.uiThreadHost());
    // No output path ends the join through stopOperation; the copy has not begun.
    if (!outputPath) {
        m_window.stopOperation();
        return;
    }

    JoinRequest request;
    request.partPaths = toStdStrings(m_state.JoinList);
    request.outputPath = *outputPath;
    request.deleteParts = settings.deleteSplitFiles;
    request.checksumPath = checksumFile;

    // The progress total is the plan's summed part size.
    beginCopy(plan.totalSize);
    // The output path and the left-out companions are captured by value, since `plan` and
    // `request` are gone when the join ends.
    m_runner.start<JoinResult>([request](OperationHost& host) { return joinFiles(request, host); },
                               [this, output = request.outputPath, leftOut = plan.companionsLeftOut](
                                   const JoinResult& result) { finishJoin(result, output, leftOut); });
}

void OperationCommands::finishJoin(const JoinResult& result, const std::string& outputPath,
                                   const std::vector<std::string>& leftOut) {
    // clearStatus is false: after a join the file panel keeps what it last showed.
    endOperation(result, false, joinFailureText(result));
    // A repeat of a join that had completed: only its leftover parts were dealt with.
    if (result.resume.alreadyComplete)
        showMessage(alreadyCompleteText(result, outputPath, m_window.language()), MbExclamationOk);
    else
        showJoinDetails(result, outputPath);
    reportLeftOut(result, leftOut);
}

// Reads the dialog's Rename state even when it was not shown, so a name typed for an earlier join
// can still apply.
QString OperationCommands::outputName(const std::string& firstPart,
                                      const std::optional<std::string>& checksumFile) const {
    // The Rename box and name field count even when the dialog was not shown this time.
    return m_joinOrder.renameChecked() ? m_joinOrder.nameText()
                                       : QString::fromStdString(joinOutputNameFor(firstPart, checksumFile));
}

// A checksum file that names the run settles the question and skips the journal look. Otherwise
// the journal for folder + output name is checked and may mark the set as known. Any failed look
// returns nothing after telling the user.
std::optional<OperationCommands::BesideRun> OperationCommands::lookBesideRun(const std::string& firstPart,
                                                                             const QString& folder) const {
    BesideRun beside;
    const ChecksumFileLook checksums = checksumFileBeside(firstPart);
    if (checksums.systemError != 0) {
        // When the look yields no path, the first checksum path for that part is named in the
        // message.
        showLookFailure(checksums.path.value_or(joinChecksumPathFor(firstPart)), checksums.systemError);
        return std::nullopt;
    }
    beside.checksumFile = checksums.path;
    if (beside.checksumFile) {
        const ChecksumRunLook run = checksumFileNamesRun(*beside.checksumFile, firstPart);
        if (run.systemError != 0) {
            showLookFailure(*beside.checksumFile, run.systemError);
            return std::nullopt;
        }
        if (run.namesRun) {
            beside.setKnown = true;
            return beside;
        }
    }
    // folder ends with "/", so this gives the output's full path.
    const std::string output = (folder + outputName(firstPart, beside.checksumFile)).toStdString();
    if (const int error = lookForJoinJournal(output, beside.setKnown); error != 0) {
        showLookFailure(joinJournalPath(output), error);
        return std::nullopt;
    }
    return beside;
}

void OperationCommands::showLookFailure(const std::string& path, int systemError) const {
    // A System error is built only to get its reason text for the errno-style code.
    const OperationError failure{OperationError::Kind::System, path, {}, systemError};
    showMessage(OperationTextById(OperationText::RunNotListed, m_window.language())
                    .arg(QString::fromStdString(path), QString::fromStdString(failure.reason())),
                MbExclamationOk);
}

// NotResumable gets its own text; every other kind goes to the checksum text, which may be empty,
// and then endOperation falls back to its general texts.
QString OperationCommands::joinFailureText(const JoinResult& result) const {
    const Language language = m_window.language();
    if (result.error.kind == OperationError::Kind::NotResumable)
        return notResumableText(result, language);
    return checksumProblemText(result, language);
}

// Empty texts are removed, so the box appears only when at least one part has something to say,
// all parts joined by blank lines.
void OperationCommands::showJoinDetails(const JoinResult& result, const std::string& outputPath) const {
    const Language language = m_window.language();
    QStringList details;
    details.append(rebuiltPartsText(result, language));
    details.append(leftOutText(result, language));
    if (result.outcome != OperationOutcome::Completed)
        details.append(partsOnlyInOutputText(result, outputPath, language));
    else
        details.append(partsLeftText(result, outputPath, language));
    details.removeAll(QString());
    if (!details.isEmpty())
        showMessage(details.join(QStringLiteral("\n\n")), MbExclamationOk);
    // Until the next action the status bar says what the join did beyond copying.
    if (const QString notice = joinNoticeText(result, outputPath, language); !notice.isEmpty())
        m_window.showResultNotice(notice);
}
