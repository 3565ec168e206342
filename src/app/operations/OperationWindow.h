#pragma once

#include "engine/naming/JoinRecognition.h"
#include "engine/operation/Language.h"
#include "settings/SettingsDisplay.h"

#include <QString>
#include <vector>

// What the split, special split and join commands need of the window they run in; the program's
// state, the settings store, the progress display and the runner they are handed on their own.
class OperationWindow {
public:
    virtual Language language() const = 0;
    // Sets Busy and brings the window's commands in line at once.
    virtual void setBusy(bool busy) = 0;
    // The listed files in list order, with their sizes and whether they are selected.
    virtual std::vector<JoinCandidate> listCandidates() const = 0;
    // The size the settings describe: the only file's, or the only selected file's.
    virtual OriginalSize listOriginalSize() const = 0;
    // The file an operation is on.
    virtual void showOperationFile(const QString& text) = 0;
    // A result worth keeping in sight until the next action.
    virtual void showResultNotice(const QString& text) = 0;
    // Ends an operation early.
    virtual void stopOperation() = 0;

protected:
    OperationWindow() = default;
    OperationWindow(const OperationWindow&) = default;
    OperationWindow& operator=(const OperationWindow&) = default;
    virtual ~OperationWindow() = default;
};
