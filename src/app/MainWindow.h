#pragma once

#include "app/frame/CommandStates.h"
#include "app/frame/MainCommand.h"
#include "app/operations/OperationWindow.h"
#include "core/TBReg.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/operation/Language.h"
#include "settings/SettingsDisplay.h"
#include "texts/MainTexts.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <vector>

class FileListCommands;
class FileListModel;
class FileListViews;
class ListViewSettings;
class DesktopReports;
class ProgressDisplay;
class WindowProgressSink;
class MainMenus;
class OperationCommands;
struct ProgramDialogs;
class OperationRunner;
class WindowQuestions;
class MainStatusBar;
class MainToolBar;
struct ProgramState;
class QAction;
class QMenu;
class QProgressBar;
class QSessionManager;
class QToolButton;

// The program's main window "Form1": toolbar band, menus, file list, status bar, the language
// of the whole user interface and the enabled state of every command.
class MainWindow : public QMainWindow, public OperationWindow {
    Q_OBJECT
public:
    // Runs the creation steps: language, names, caption, command-line files, captions.
    explicit MainWindow(ProgramState& state, const QStringList& commandLineFiles = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // "BReg1": the settings store every window uses.
    const TBReg& reg() const { return m_reg; }

    // Every window speaks it.
    Language language() const override { return m_language; }
    // One of the main window's texts in the current language.
    QString textById(MainText text) const;
    const QString& programName() const { return m_programName; }
    const QString& programVersion() const { return m_programVersion; }
    const QString& messageTitle() const { return m_messageTitle; }
    // Folder of the running program file, ending with "/".
    const QString& programFolder() const { return m_programFolder; }
    // The text a task bar shows for the program; the window's icon text.
    QString applicationTitle() const;
    void setApplicationTitle(const QString& title);
    // The filter text of the Add dialog in the current language ("All Files (*.*)|*.*").
    QString openDialogFilter() const;

    MainStatusBar* statusBar1() const { return m_statusBar; }
    QProgressBar* progressBar() const;
    // Progress bar, percentage, remaining time, title and caption while an operation copies
    // ("Timer1"); started with the operation's total, finished when it ends.
    ProgressDisplay& progressDisplay() const { return *m_progress; }
    // "ListView1" in its four styles, and the files it lists.
    FileListViews* listView() const { return m_listView; }
    FileListModel* fileList() const { return m_files; }
    // The commands that add files to the list and take them off.
    FileListCommands& listCommands() const { return *m_listCommands; }
    // View style and sort order, with their menu ticks and stored values.
    ListViewSettings& viewSettings() const { return *m_viewSettings; }

    QAction* menuItem(const QString& objectName) const;
    QMenu* menu(const QString& objectName) const;
    QToolButton* toolButton(const QString& objectName) const;

    // Sets Busy and brings the window's commands, lamps and cursor in line at once. Called on the
    // window's thread when an operation starts copying and when it has ended.
    void setBusy(bool busy) override;
    // Recomputes every command state, the lamps and the idle texts from Busy, the list and the
    // clipboard. Runs whenever one of them changes.
    void updateCommandStates();

    // Runs split, special split and join on its worker thread; one at a time.
    OperationRunner& operationRunner() const { return *m_runner; }
    DesktopReports& desktopReports() const { return *m_desktopReports; }

    // Creates the five dialogs, after the window itself; the commands that show them and the
    // operations need them. Until then those commands do nothing.
    void createDialogs();
    ProgramDialogs* dialogs() const { return m_dialogs.get(); }
    // The listed files in list order, with their sizes and whether they are selected.
    std::vector<JoinCandidate> listCandidates() const override;
    // The size the settings describe: the only file's, or the only selected file's.
    OriginalSize listOriginalSize() const override;
    // The file an operation is on, in status panel 0.
    void showOperationFile(const QString& text) override;
    // A result worth keeping in sight (a verified join): status panel 0 shows it instead of the
    // idle text until the next action (another operation, a change of the list or selection).
    void showResultNotice(const QString& text) override;
    // Takes the notice off status panel 0: an operation starts.
    void clearResultNotice();

    // Runs the command of a menu item or button.
    void runCommand(MainCommand command);
    // The session manager's question before a logout: a running operation is stopped when the
    // user agrees, else the logout is cancelled.
    void commitSessionData(QSessionManager& manager);

public slots:
    // Ends an operation early: display reset, Busy cleared, the user told, then StopRequested set.
    void stopOperation() override;
    void exitProgram();
    void switchToGerman();
    void switchToEnglish();

    // The operations, the dialogs and the web links.
    void splitFile();
    void joinFiles();
    void specialSplit();
    void showSettings();
    void openWebsite();
    void sendFeedback();
    void showAbout();

signals:
    // Emitted when the window closes, before a running operation is abandoned and the
    // program-wide lists are released.
    void closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWidgets();
    void connectCommands();
    // The list's popup for Shift+F10 and the Menu key, wherever the focus is.
    void openListPopupByKey();
    void connectUpdateTriggers();
    void scheduleCommandStateUpdate();
    void firstShow();
    // Asks before a running operation is stopped for the window to close; on Yes stops it as the
    // Stop command does and waits for its end. True when the window may close.
    bool stopForClosing();

    void readLanguage();
    void switchLanguage(Language language);
    void applyCaptions();
    void setLanguageTicks();

    CommandStates currentCommandStates() const;
    void applyCommandStates(const CommandStates& states);
    void applyFrame(bool busy, const CommandInputs& inputs);
    int selectedCount() const;

    ProgramState& m_state;
    TBReg m_reg;
    Language m_language = Language::English;
    QString m_programName;
    QString m_programVersion;
    QString m_messageTitle;
    QString m_programFolder;

    MainToolBar* m_toolBar = nullptr;
    std::unique_ptr<MainMenus> m_menus;
    FileListViews* m_listView = nullptr;
    MainStatusBar* m_statusBar = nullptr;
    struct ResultNotice {
        QString text;
        int itemCount = 0;
        int selectedCount = 0;
    };
    ResultNotice m_resultNotice;
    FileListModel* m_files = nullptr;
    std::unique_ptr<ListViewSettings> m_viewSettings;
    std::unique_ptr<FileListCommands> m_listCommands;
    std::unique_ptr<WindowProgressSink> m_progressSink;
    ProgressDisplay* m_progress = nullptr;
    std::unique_ptr<WindowQuestions> m_questions;
    OperationRunner* m_runner = nullptr;
    DesktopReports* m_desktopReports = nullptr;
    std::unique_ptr<ProgramDialogs> m_dialogs;
    std::unique_ptr<OperationCommands> m_commands;

    bool m_clipboardHoldsFiles = false;
    bool m_updateScheduled = false;
    bool m_busyCursorShown = false;
    bool m_shownBefore = false;
};
