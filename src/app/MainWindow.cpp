/*
 * Builds the main window, wires every menu item, tool button and key to one command switch, and
 * runs the first-show work. The constructor needs a fixed order. buildWidgets creates the objects
 * that connectCommands links. readLanguage runs before any text is looked up. The command-line
 * files are added before the first show restores the stored view and sort settings. ProgramState
 * is shared with the operation runner and the questions: Busy limits which commands run,
 * StopRequested reaches the worker, and ByteCounter feeds the progress display.
 */
#include "app/MainWindow.h"

#include "app/ProgramDialogs.h"
#include "app/ProgramState.h"
#include "app/frame/MainMenus.h"
#include "app/frame/MainPictures.h"
#include "app/frame/MainStatusBar.h"
#include "app/frame/MainToolBar.h"
#include "app/frame/MenuKeys.h"
#include "app/list/FileListCommands.h"
#include "app/list/FileListModel.h"
#include "app/list/FileListViews.h"
#include "app/list/ListViewSettings.h"
#include "app/list/OpenDialogFilter.h"
#include "app/operations/DesktopReports.h"
#include "app/operations/OperationCommands.h"
#include "app/operations/OperationRunner.h"
#include "app/operations/ProgressDisplay.h"
#include "app/operations/WindowProgressSink.h"
#include "app/operations/WindowQuestions.h"
#include "components/MessageService.h"
#include "texts/MainTexts.h"
#include "texts/ProgramIdentity.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// MinimumWidth matches DesignSize's width, so the first size is also the narrowest the user can
// drag the window to.
constexpr int MinimumWidth = 510;
const QSize DesignSize(510, 388);
} // namespace

// m_reg is opened with the same program and company names that the benchmark's settings store
// uses, so settings pushed there before a start are the ones this window reads.
MainWindow::MainWindow(ProgramState& state, const QStringList& commandLineFiles, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_reg(ProgramIdentity::SettingsProgram, ProgramIdentity::SettingsCompany) {
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(MainPictures::programIcon());
    buildWidgets();
    connectCommands();

    // Captions, the title and the list's texts all read m_language, so the language must be known
    // before textById and applyCaptions run.
    readLanguage();
    m_programName = textById(MainText::ProgramName);
    m_programVersion = textById(MainText::ProgramVersion);
    m_messageTitle = textById(MainText::MessageTitle);
    setWindowTitle(m_programName + m_programVersion);
    m_programFolder = TBReg::AppDir();
    // Sorted by the first show, once the stored sort order is known.
    m_listCommands->addCommandLineFiles(commandLineFiles);
    applyCaptions();

    // updateCommandStates runs last, once the list holds the command-line files, so the first
    // enabled state matches that list.
    connectUpdateTriggers();
    updateCommandStates();
}

MainWindow::~MainWindow() {
    // The worker may still report to the status bar and the questions; both go with this window.
    m_runner->abandon();
    // Qt keeps override cursors on a stack. The flag makes this pop exactly the one busy cursor
    // this window pushed, and none when it pushed none.
    if (m_busyCursorShown)
        QGuiApplication::restoreOverrideCursor();
}

// Each object is made after the ones it takes. The view settings need the menus, the files and the
// views. The list commands need the view settings. The progress sink needs the status bar. The
// runner needs the questions. The desktop reports need both the runner and the progress display.
void MainWindow::buildWidgets() {
    setMinimumWidth(MinimumWidth);
    resize(DesignSize);
    // Centres the design-size window on the primary screen's free area. With no screen the
    // position is left to the platform.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_menus = std::make_unique<MainMenus>(this, menuBar());
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new MainToolBar(central);
    layout->addWidget(m_toolBar);

    m_listView = new FileListViews(central);
    // Stretch 1 gives the list all the height the tool bar does not take.
    layout->addWidget(m_listView, 1);
    setCentralWidget(central);

    m_files = new FileListModel(m_state.Icons, m_language, this);
    m_files->setSortArrows(MainPictures::sortArrow(true), MainPictures::sortArrow(false));
    m_listView->setModel(m_files);
    m_viewSettings = std::make_unique<ListViewSettings>(*m_menus, m_reg, *m_files, *m_listView);
    // The language lambdas here and below read m_language at each call, so a later switch of
    // language reaches these objects without rebuilding them.
    m_listCommands = std::make_unique<FileListCommands>(this, m_reg, *m_files, *m_listView, *m_viewSettings,
                                                        [this] { return m_language; });

    m_statusBar = new MainStatusBar(this);
    setStatusBar(m_statusBar);

    m_progressSink = std::make_unique<WindowProgressSink>(*this, *m_statusBar);
    m_progress = new ProgressDisplay(m_state.ByteCounter, *m_progressSink, {}, this);
    m_progress->setObjectName(QStringLiteral("Timer1"));

    m_questions = std::make_unique<WindowQuestions>([this] { return m_language; },
                                                    [this](const QString& text) {
                                                        // A file the worker reaches after Stop has cleared Busy would
                                                        // stay over the idle text.
                                                        if (m_state.Busy)
                                                            m_statusBar->setPanelText(MainStatusBar::FilePanel, text);
                                                    });
    m_runner = new OperationRunner(m_state.ByteCounter, m_state.StopRequested, *m_questions, this);
    m_desktopReports = new DesktopReports(
        *this, *m_runner, *m_progress, [this] { return m_language; }, this);
}

void MainWindow::connectCommands() {
    for (const auto& [action, command] : m_menus->commandItems())
        connect(action, &QAction::triggered, this, [this, command = command] { runCommand(command); });
    for (const auto& [button, command] : m_toolBar->commandButtons())
        connect(button, &QToolButton::clicked, this, [this, command = command] { runCommand(command); });
    connect(m_listView, &FileListViews::contextMenuRequested, this,
            [this](const QPoint& position) { m_menus->popupMenu()->popup(position); });
    attachMenuKeys(this, menuBar(), [this] { openListPopupByKey(); });
    // The direct connection runs commitSessionData at once, in the thread that emits the session
    // manager's request.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitSessionData, Qt::DirectConnection);
    connect(m_listView, &FileListViews::columnClicked, m_viewSettings.get(), &ListViewSettings::columnClicked);
    connect(m_listView, &FileListViews::filesDropped, m_listCommands.get(), &FileListCommands::addDroppedFiles);
}

// The single entry for menus, tool buttons, keys and scripted callers alike. Each case returns
// what its handler returns (nothing). MainCommand::None does nothing.
void MainWindow::runCommand(MainCommand command) {
    // While an operation copies only Stop may run; shortcuts of items in a disabled menu still
    // reach here.
    if (m_state.Busy && command != MainCommand::Stop)
        return;
    switch (command) {
    case MainCommand::None:
        return;
    case MainCommand::Split:
        return splitFile();
    case MainCommand::Merge:
        return joinFiles();
    case MainCommand::SpecialSplit:
        return specialSplit();
    case MainCommand::Settings:
        return showSettings();
    case MainCommand::Exit:
        return exitProgram();
    case MainCommand::Stop:
        return stopOperation();
    case MainCommand::AddFile:
        return m_listCommands->addFilesByDialog();
    case MainCommand::FromClipboard:
        return m_listCommands->addFilesFromClipboard();
    case MainCommand::ClearList:
        return m_listCommands->clearList();
    case MainCommand::DeleteFile:
        return m_listCommands->deleteSelectedFiles();
    case MainCommand::SelectAll:
        return m_listCommands->selectAllFiles();
    case MainCommand::ViewDetails:
        return m_viewSettings->setViewStyle(FileListViews::Style::Report);
    case MainCommand::ViewList:
        return m_viewSettings->setViewStyle(FileListViews::Style::List);
    case MainCommand::ViewSmallIcons:
        return m_viewSettings->setViewStyle(FileListViews::Style::SmallIcons);
    case MainCommand::ViewLargeIcons:
        return m_viewSettings->setViewStyle(FileListViews::Style::LargeIcons);
    case MainCommand::SortByName:
        return m_viewSettings->setSortKey(SortKey::Name);
    case MainCommand::SortByFolder:
        return m_viewSettings->setSortKey(SortKey::Folder);
    case MainCommand::SortBySize:
        return m_viewSettings->setSortKey(SortKey::Size);
    case MainCommand::SortByDate:
        return m_viewSettings->setSortKey(SortKey::Date);
    case MainCommand::SortByFlag:
        return m_viewSettings->setSortKey(SortKey::Kennzeichen);
    case MainCommand::SortAscending:
        return m_viewSettings->setSortAscending(true);
    case MainCommand::SortDescending:
        return m_viewSettings->setSortAscending(false);
    case MainCommand::German:
        return switchToGerman();
    case MainCommand::English:
        return switchToEnglish();
    case MainCommand::Website:
        return openWebsite();
    case MainCommand::Feedback:
        return sendFeedback();
    case MainCommand::About:
        return showAbout();
    }
}

QString MainWindow::textById(MainText text) const {
    return TextById(text, m_language);
}

QString MainWindow::openDialogFilter() const {
    return OpenDialogFilterText(m_language);
}

// The application title is the window's icon text, which is separate from the caption set in the
// constructor.
QString MainWindow::applicationTitle() const {
    return windowIconText();
}

void MainWindow::setApplicationTitle(const QString& title) {
    setWindowIconText(title);
}

QProgressBar* MainWindow::progressBar() const {
    return m_statusBar->progressBar();
}

QAction* MainWindow::menuItem(const QString& objectName) const {
    return m_menus->action(objectName);
}

QMenu* MainWindow::menu(const QString& objectName) const {
    return m_menus->menu(objectName);
}

QToolButton* MainWindow::toolButton(const QString& objectName) const {
    return m_toolBar->button(objectName);
}

void MainWindow::stopOperation() {
    // The order matters: Busy is cleared before the box, so the window is usable while it is
    // open, and the operation learns of the stop only once the user has closed it. Until then
    // the worker waits at its next chunk boundary.
    m_runner->hold();
    m_progress->finish();
    m_statusBar->setPanelText(MainStatusBar::FilePanel, QString());
    setBusy(false);
    MessageService::current().showMessage(textById(MainText::Cancelled), m_messageTitle, MbStopOk);
    // The flag is set before release, so the worker sees the stop as soon as it leaves its wait.
    m_state.StopRequested = true;
    m_runner->release();
}

void MainWindow::openListPopupByKey() {
    // While busy the list is off, and with it its popup.
    if (m_state.Busy)
        return;
    // Below the current file when it is in sight, else at the list's top left corner.
    const QAbstractItemView* view = m_listView->currentView();
    const QRect viewport = view->viewport()->rect();
    const QRect current = view->visualRect(view->currentIndex());
    // Example: with the current file's rectangle partly inside the viewport, the menu opens at
    // that rectangle's bottom left corner. With no current index or the file scrolled away, the
    // invalid or outside rectangle misses the viewport, and the menu opens at the viewport's top
    // left corner.
    const QPoint anchor = viewport.intersects(current) ? current.bottomLeft() : viewport.topLeft();
    // The anchor is in viewport coordinates, so it is mapped through the viewport, not the view,
    // to the global position popup expects.
    m_menus->popupMenu()->popup(view->viewport()->mapToGlobal(anchor));
}

void MainWindow::exitProgram() {
    close();
}

// Later shows, such as restoring from minimised, pass the base handling only. The stored settings
// are read and applied once.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shownBefore) {
        m_shownBefore = true;
        firstShow();
    }
}

void MainWindow::firstShow() {
    // Restoring the stored view and sort order also sorts the files added from the command line in
    // the constructor.
    m_viewSettings->restore();
    // The stored split settings and what they give for the list of the moment.
    if (m_dialogs) {
        m_dialogs->settings.setLanguage(m_language);
        // The settings dialog is given the language and the list's original size before
        // LoadSettings reads the stored values.
        m_dialogs->settings.setOriginalSize(listOriginalSize());
        m_dialogs->settings.LoadSettings();
        m_dialogs->settings.Timer1Timer();
    }
}
