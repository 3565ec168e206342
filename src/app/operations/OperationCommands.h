#pragma once

#include "engine/join/JoinFiles.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/operation/OperationResult.h"
#include "engine/split/SplitFile.h"
#include "texts/MainTexts.h"

#include <QObject>
#include <optional>
#include <string>
#include <vector>

class DestinationDialog;
struct JoinResult;
class JoinOrderDialog;
class OperationWindow;
class OperationRunner;
class ProgressDisplay;
class SpecialSplitDialog;
class TBReg;
struct ProgramState;

// What the commands work with besides their window.
struct OperationTools {
    ProgramState& state;
    const TBReg& reg; // the settings store every window uses
    ProgressDisplay& progress;
    OperationRunner& runner; // runs the copy on its worker, one at a time
};

// The split, special split and join commands of the main window. What comes before the copy
// (settings, dialogs, recognition, questions about the output) runs on the UI thread; the copy
// runs on the runner's worker while the window shows its progress.
class OperationCommands : public QObject {
    Q_OBJECT
public:
    OperationCommands(OperationWindow& window, const OperationTools& tools, DestinationDialog& destination,
                      JoinOrderDialog& joinOrder, SpecialSplitDialog& specialSplit, QObject* parent = nullptr);

    void Splitten1Click();
    void Zusammenfhren1Click();
    void Spezial1Click();

private:
    // The destination step every operation shares; the folder ends with "/".
    std::optional<QString> chooseDestination();
    // Busy, the progress display and the counter for a copy of totalBytes.
    void beginCopy(std::int64_t totalBytes);
    // The common end of every operation; clearStatus empties the file panel on success. A failure
    // or refusal shows failureText when there is one, else the general text of its kind.
    void endOperation(const OperationResult& result, bool clearStatus, const QString& failureText = {});
    void showMessage(const QString& text, int flags) const;
    // A join whose recognised parts lack a number goes on only when the user says so.
    bool confirmMissingParts(const JoinPlan& plan) const;
    // After a join: the listed companion files that were not joined.
    void reportLeftOut(const JoinResult& result, std::vector<std::string> leftOut) const;
    // After a split: what it removed of an earlier split, what it left, and a script it could not
    // make executable.
    void reportEarlierSplit(const SplitResult& result) const;
    // The join's output name: the one typed with Rename ticked, else the original's of `firstPart`
    // (or the name a .crc given as `checksumFile` says).
    QString outputName(const std::string& firstPart, const std::optional<std::string>& checksumFile) const;
    // What lies beside a run taken from part 1 alone: its checksum file, and whether the run's
    // members are known (that file names them, or a join into the output in `folder` was
    // interrupted). Nothing when a look failed; the user has been told.
    struct BesideRun {
        std::optional<std::string> checksumFile;
        bool setKnown = false;
    };
    std::optional<BesideRun> lookBesideRun(const std::string& firstPart, const QString& folder) const;
    // A look at a folder or file that failed ends the join: the user hears which one and why.
    void showLookFailure(const std::string& path, int systemError) const;
    // Why a join failed or was refused, where the general texts do not say it.
    QString joinFailureText(const JoinResult& result) const;
    // What the delete option, a checksum file and an interrupted join add to a join's end.
    void showJoinDetails(const JoinResult& result, const std::string& outputPath) const;
    QString text(MainText text) const;

    OperationWindow& m_window;
    ProgramState& m_state;
    const TBReg& m_reg;
    ProgressDisplay& m_progress;
    DestinationDialog& m_destination;
    JoinOrderDialog& m_joinOrder;
    SpecialSplitDialog& m_specialSplit;
    OperationRunner& m_runner;
};
