/*
 * Tests how the main window's frame follows the program state: which commands are enabled from the
 * list, the selection, the clipboard and Busy; how the frame locks while busy; how stopping and
 * closing interact with a running worker; and the status bar layout. The helpers read paired menu
 * items and tool buttons into one Enabled record and check lamp visibility. The stop tests replace
 * the message box with ScriptedMessages subclasses whose showMessage records the window's state at
 * the moment the box is shown, which fixes the order of the steps inside stopOperation.
 */
#include "MainWindowFixture.h"

#include "app/frame/MainStatusBar.h"
#include "app/operations/OperationRunner.h"
#include "app/operations/ProgressDisplay.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

namespace {
// The clipboard takes ownership of the new data; processEvents lets the window see the change
// before the caller reads the command states.
void putFilesOnClipboard(bool files) {
    auto* data = new QMimeData;
    if (files)
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/some.file"))});
    else
        data->setText(QStringLiteral("plain text"));
    QGuiApplication::clipboard()->setMimeData(data);
    QCoreApplication::processEvents();
}

struct Enabled {
    bool specialSplit, fromClipboard, deleteFile, split, merge;
};

Enabled commandsOf(const MainWindow& window) {
    // Each command exists as two menu items; twins checks that both agree and returns the state of
    // the first, so a mismatch is reported without stopping the test.
    const auto twins = [&window](const char* first, const char* second) {
        const bool state = window.menuItem(QString::fromLatin1(first))->isEnabled();
        EXPECT_EQ(window.menuItem(QString::fromLatin1(second))->isEnabled(), state) << first << " and " << second;
        return state;
    };
    // The arguments must follow the order of the Enabled fields: special split, from clipboard,
    // delete, split, merge.
    Enabled e{twins("Spezial1", "Spezial2"), twins("AusZwischenablage2", "AusZwischenablage1"),
              twins("Dateilschen1", "Dateilschen2"), twins("Splitten1", "Splitten2"),
              twins("Zusammenfhren1", "Zusammenfhren2")};
    // Only split and merge also have tool buttons, and each must match its menu items.
    EXPECT_EQ(window.toolButton("ToolButton1")->isEnabled(), e.split);
    EXPECT_EQ(window.toolButton("ToolButton2")->isEnabled(), e.merge);
    return e;
}

// isHidden is used rather than isVisible so the answer does not depend on whether the window
// itself has been shown.
bool lampShown(const MainWindow& window, const char* name) {
    return !window.statusBar1()->findChild<QLabel*>(QString::fromLatin1(name))->isHidden();
}
} // namespace

using CommandStateUpdater = MainWindowFixture;

// The cases are run in one sequence, because some leave a command as the case before set it.
TEST_F(CommandStateUpdater, FollowsListClipboardAndBusy) {
    MainWindow& window = openWindow();
    struct Step {
        int items;
        int selected;
        bool clipboardFiles;
        bool busy;
        Enabled expected;
    };
    // Example from two rows: with two items, one selected, files on the clipboard and idle, delete
    // and split are on and merge is off; the same state while busy turns split off and keeps
    // delete on.
    const Step steps[] = {
        {0, 0, true, false, {false, true, false, false, false}},
        {0, 0, false, false, {false, false, false, false, false}},
        {1, 0, true, false, {true, true, false, true, false}},
        // With a selection special split and the clipboard commands keep their states.
        {1, 1, false, false, {true, true, true, true, false}},
        {2, 2, false, false, {true, true, true, false, true}},
        {2, 0, false, false, {false, false, false, false, true}},
        {2, 1, true, false, {false, false, true, true, false}},
        // Busy switches all off but delete, which keeps its state.
        {2, 1, true, true, {false, false, true, false, false}},
        {3, 0, true, true, {false, false, true, false, false}},
        {3, 0, true, false, {false, true, false, false, true}},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        // Because setList only rebuilds when the count changes, steps with equal counts keep their
        // rows and change only the selection.
        setList(step.items, step.selected);
        putFilesOnClipboard(step.clipboardFiles);
        window.setBusy(step.busy);
        const Enabled is = commandsOf(window);
        EXPECT_EQ(is.specialSplit, step.expected.specialSplit);
        EXPECT_EQ(is.fromClipboard, step.expected.fromClipboard);
        EXPECT_EQ(is.deleteFile, step.expected.deleteFile);
        EXPECT_EQ(is.split, step.expected.split);
        EXPECT_EQ(is.merge, step.expected.merge);
    }
    window.setBusy(false);
}

TEST_F(CommandStateUpdater, FollowsChangesWithoutPolling) {
    MainWindow& window = openWindow();
    // The window gets no explicit refresh; each check relies only on the window reacting to the
    // model, the clipboard and the selection once events are processed.
    putFilesOnClipboard(false);
    window.fileList()->AddFileToList(file("one.bin"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.menuItem("Splitten1")->isEnabled());
    EXPECT_EQ(window.statusBar1()->panelText(MainStatusBar::FilePanel), "1 File(s) in list");
    putFilesOnClipboard(true);
    EXPECT_TRUE(window.menuItem("AusZwischenablage2")->isEnabled());
    window.listView()->selectAll();
    QCoreApplication::processEvents();
    // With a selection, the count text names the selected files instead of the listed ones.
    EXPECT_EQ(window.statusBar1()->panelText(MainStatusBar::FilePanel), "1 File(s) selected");
}

namespace {
// The parts of the frame that only depend on Busy.
void expectFrame(const MainWindow& window, bool busy) {
    SCOPED_TRACE(busy ? "busy" : "idle");
    // Image2 and Image3 swap places, as do Image1 and Image4; the layout test shows that each pair
    // shares one x position.
    EXPECT_EQ(lampShown(window, "Image2"), busy); // red
    EXPECT_EQ(lampShown(window, "Image3"), !busy);
    EXPECT_EQ(lampShown(window, "Image1"), !busy); // green
    EXPECT_EQ(lampShown(window, "Image4"), busy);
    // ToolButton6 is enabled exactly when busy, the opposite of the other buttons and menus
    // checked here.
    EXPECT_EQ(window.toolButton("ToolButton6")->isEnabled(), busy);
    for (const char* name : {"ToolButton4", "ToolButton3", "ToolButton5"})
        EXPECT_EQ(window.toolButton(name)->isEnabled(), !busy) << name;
    for (const char* name : {"Datei1", "Bearbeiten1", "Ansicht1", "N1"})
        EXPECT_EQ(window.menu(name)->menuAction()->isEnabled(), !busy) << name;
    EXPECT_EQ(window.listView()->isEnabled(), !busy);
    // The busy cursor is an application-wide override, so it is read from QGuiApplication and not
    // from the window.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    EXPECT_EQ(cursor != nullptr && cursor->shape() == Qt::BusyCursor, busy);
}
} // namespace

TEST_F(CommandStateUpdater, FrameLocksWhileBusy) {
    MainWindow& window = openWindow();
    setList(2, 0);
    expectFrame(window, false);

    window.setBusy(true);
    expectFrame(window, true);
    // While busy the operation owns the title and the texts.
    window.setWindowTitle("Brimvale Parcelon 1.4 - 42%");
    window.statusBar1()->setPanelText(MainStatusBar::FilePanel, "film.avi.003");
    window.statusBar1()->setPanelText(MainStatusBar::PercentPanel, "42%");
    // While busy, updateCommandStates must leave the title and panel texts alone; when idle it
    // rewrites the file panel with the count, as the checks after setBusy(false) show.
    window.updateCommandStates();
    EXPECT_EQ(window.windowTitle(), "Brimvale Parcelon 1.4 - 42%");
    EXPECT_EQ(window.statusBar1()->panelText(MainStatusBar::FilePanel), "film.avi.003");
    EXPECT_EQ(window.statusBar1()->panelText(MainStatusBar::PercentPanel), "42%");

    window.setBusy(false);
    expectFrame(window, false);
    // Leaving busy restores the plain title, clears the percent and time panels and puts the idle
    // count back in the file panel.
    EXPECT_EQ(window.windowTitle(), "Brimvale Parcelon 1.4");
    EXPECT_EQ(window.applicationTitle(), "Brimvale Parcelon 1.4");
    EXPECT_EQ(window.statusBar1()->panelText(MainStatusBar::FilePanel), "2 File(s) in list");
    EXPECT_EQ(window.statusBar1()->panelText(MainStatusBar::PercentPanel), "");
    EXPECT_EQ(window.statusBar1()->panelText(MainStatusBar::TimePanel), "");
}

TEST_F(CommandStateUpdater, OnlyStopRunsWhileBusy) {
    MainWindow& window = openWindow();
    window.show();
    window.setBusy(true);
    // Both commands are ignored while busy: the window stays visible and the language stays
    // English.
    window.runCommand(MainCommand::Exit);
    window.runCommand(MainCommand::German);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.language(), Language::English);

    ScriptedMessages messages;
    messages.answer(MessageAnswer::Ok);
    window.runCommand(MainCommand::Stop);
    // Stop works while busy: it clears Busy and leaves StopRequested set for the worker to see.
    EXPECT_FALSE(m_state.Busy);
    EXPECT_TRUE(m_state.StopRequested);
}

using StopCommand = MainWindowFixture;

// Records what the window looked like while the stop box was open.
class StopBoxWitness : public ScriptedMessages {
public:
    StopBoxWitness(const MainWindow& window, const ProgramState& state)
        : m_window(window)
        , m_state(state) {}

    MessageAnswer showMessage(const QString& text, const QString& caption, int flags) override {
        busyWhileShown = m_state.Busy;
        stopRequestedWhileShown = m_state.StopRequested;
        timerActiveWhileShown = m_window.progressDisplay().isRunning();
        progressWhileShown = m_window.progressBar()->value();
        fileTextWhileShown = m_window.statusBar1()->panelText(MainStatusBar::FilePanel);
        addEnabledWhileShown = m_window.toolButton("ToolButton4")->isEnabled();
        // Passing the call to the base keeps the scripted answer in use and records the box in
        // shown().
        return ScriptedMessages::showMessage(text, caption, flags);
    }

    // Each default is the opposite of what the test expects, so a box that never opened fails
    // every check.
    bool busyWhileShown = true;
    bool stopRequestedWhileShown = true;
    bool timerActiveWhileShown = true;
    int progressWhileShown = -1;
    QString fileTextWhileShown;
    bool addEnabledWhileShown = false;

private:
    const MainWindow& m_window;
    const ProgramState& m_state;
};

TEST_F(StopCommand, ClearsBusyAndShowsTheBoxBeforeTheStopIsRequested) {
    MainWindow& window = openWindow();
    window.setBusy(true);
    window.progressDisplay().start(100);
    window.progressBar()->setValue(40);
    window.statusBar1()->setPanelText(MainStatusBar::FilePanel, "film.avi.002");

    StopBoxWitness box(window, m_state);
    box.answer(MessageAnswer::Ok);
    // The witness fixes the order inside stopOperation: Busy is cleared, the progress timer
    // stopped, the bar reset to 0 and the idle count shown before the box opens, and StopRequested
    // is set only after the box returns.
    window.stopOperation();

    EXPECT_FALSE(box.busyWhileShown);
    EXPECT_FALSE(box.stopRequestedWhileShown);
    EXPECT_FALSE(box.timerActiveWhileShown);
    EXPECT_EQ(box.progressWhileShown, 0);
    // The idle count text has taken the file name's place while the box is open.
    EXPECT_EQ(box.fileTextWhileShown, "0 File(s) in list");
    EXPECT_TRUE(box.addEnabledWhileShown);
    EXPECT_TRUE(m_state.StopRequested);
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, window.textById(MainText::Cancelled));
    EXPECT_EQ(box.shown()[0].caption, "Brimvale Parcelon");
    EXPECT_EQ(box.shown()[0].flags, MbStopOk);
}

TEST_F(StopCommand, TheWorkerEndsOnlyAfterTheBoxIsClosed) {
    MainWindow& window = openWindow();
    std::atomic<bool> boxClosed{false};
    std::atomic<bool> stopSeenAfterBox{false};
    bool finished = false;
    window.setBusy(true);
    window.operationRunner().start<int>(
        [&](OperationHost& host) {
            // The worker spins until it sees the request, then records whether the box had already
            // closed; since the request is set only after showMessage returns, this must read
            // true.
            while (!host.stopRequested())
                QThread::yieldCurrentThread();
            stopSeenAfterBox = boxClosed.load();
            return 0;
        },
        [&](const int&) { finished = true; });

    // Marks the box closed as soon as it is shown and records that the worker is still running at
    // that moment.
    class ClosingBox : public ScriptedMessages {
    public:
        ClosingBox(const MainWindow& window, std::atomic<bool>& closed)
            : m_window(window)
            , m_closed(closed) {}
        MessageAnswer showMessage(const QString& text, const QString& caption, int flags) override {
            runningWhileShown = m_window.operationRunner().isRunning();
            // Written on the GUI thread and read by the worker thread, hence atomic.
            m_closed = true;
            return ScriptedMessages::showMessage(text, caption, flags);
        }
        bool runningWhileShown = false;

    private:
        const MainWindow& m_window;
        std::atomic<bool>& m_closed;
    } box(window, boxClosed);
    box.answer(MessageAnswer::Ok);
    window.stopOperation();
    // The checks that follow expect the completion callback to have run, so waiting must also
    // deliver the result to it.
    window.operationRunner().waitForFinished();

    EXPECT_TRUE(box.runningWhileShown);
    EXPECT_TRUE(stopSeenAfterBox);
    EXPECT_TRUE(finished);
    // The worker took the request over, so the next operation starts clean.
    EXPECT_FALSE(m_state.StopRequested);
}

TEST_F(StopCommand, AStaleStopDoesNotEndTheNextOperation) {
    MainWindow& window = openWindow();
    ScriptedMessages box;
    box.answer(MessageAnswer::Ok);
    window.stopOperation(); // pressed just after an operation had ended
    ASSERT_TRUE(m_state.StopRequested);

    bool stopped = true;
    // A StopRequested left over from a stop with no running operation must be cleared when the
    // next operation starts, so this worker reads false.
    window.operationRunner().start<bool>([](OperationHost& host) { return host.stopRequested(); },
                                         [&](const bool& result) { stopped = result; });
    window.operationRunner().waitForFinished();
    EXPECT_FALSE(stopped);
}

using WindowLayout = MainWindowFixture;

TEST_F(WindowLayout, MinimumWidthAndTimePanelFollowTheStatusBarWidth) {
    MainWindow& window = openWindow();
    window.show();
    // The minimum width is 510, so a request for 300 is raised to 510 while the height of 300 is
    // kept.
    EXPECT_EQ(window.minimumWidth(), 510);
    window.resize(300, 300);
    EXPECT_EQ(window.width(), 510);
    EXPECT_EQ(window.height(), 300);

    for (int width : {510, 640, 1000}) {
        window.resize(width, 400);
        QCoreApplication::processEvents();
        const MainStatusBar* bar = window.statusBar1();
        ASSERT_EQ(bar->width(), width);
        // The time panel takes whatever the bar has beyond 509 pixels: 1 at a width of 510, 131 at
        // 640 and 491 at 1000.
        EXPECT_EQ(bar->panelWidth(MainStatusBar::TimePanel), bar->width() - 509);
        // The lamps keep their distance from the right edge.
        EXPECT_EQ(bar->findChild<QLabel*>("Image2")->x(), width - 50);
        EXPECT_EQ(bar->findChild<QLabel*>("Image3")->x(), width - 50);
        EXPECT_EQ(bar->findChild<QLabel*>("Image1")->x(), width - 30);
        EXPECT_EQ(bar->findChild<QLabel*>("Image4")->x(), width - 30);
    }
    // The progress bar's position does not depend on the window width.
    EXPECT_EQ(window.progressBar()->geometry().topLeft(), QPoint(252, 2));

    // At the first width a join's notice is shown whole, in either language.
    window.resize(510, 400);
    QCoreApplication::processEvents();
    // At the minimum width, the verification notice in either language must fit the file panel,
    // which sets a lower bound on that panel's width.
    for (const QString notice : {"Verified with movie.avi.md5: movie.avi", "Geprüft mit movie.avi.md5: movie.avi"}) {
        window.statusBar1()->setPanelText(MainStatusBar::FilePanel, notice);
        EXPECT_FALSE(window.statusBar1()->panelTextCut(MainStatusBar::FilePanel)) << notice.toStdString();
    }
}

TEST_F(WindowLayout, ExitClosesTheWindowAndReleasesTheProgramLists) {
    MainWindow& window = openWindow();
    window.show();
    m_state.PartNames = {"a.001", "a.002"};
    m_state.JoinList = {"b.001"};
    bool closingSeen = false;
    // closingSeen is true only if PartNames is still filled when closing is emitted, which shows
    // the lists are cleared after that signal.
    QObject::connect(&window, &MainWindow::closing, [&] { closingSeen = !m_state.PartNames.isEmpty(); });
    window.runCommand(MainCommand::Exit);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(closingSeen) << "a running operation must be ended before the lists go";
    EXPECT_TRUE(m_state.PartNames.isEmpty());
    EXPECT_TRUE(m_state.JoinList.isEmpty());
}

TEST_F(WindowLayout, ClosingEndsOperationFirst) {
    MainWindow& window = openWindow();
    window.show();
    m_state.PartNames = {"a.001"};
    QStringList seenByWorker;
    window.setBusy(true);
    window.operationRunner().start<int>(
        [&](OperationHost& host) {
            while (!host.stopRequested())
                QThread::yieldCurrentThread();
            seenByWorker = m_state.PartNames;
            return 0;
        },
        [](const int&) {});
    ScriptedMessages messages;
    messages.answer(MessageAnswer::Yes); // stop it and close
    messages.answer(MessageAnswer::Ok);  // the stop's box
    // close() goes through both boxes and waits for the worker: the worker copies PartNames after
    // seeing the stop, and the copy still holds a.001, so the lists are cleared only after the
    // worker has ended.
    window.close();
    EXPECT_TRUE(messages.allAnswersUsed());
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.operationRunner().isRunning());
    EXPECT_EQ(seenByWorker, QStringList{"a.001"});
    EXPECT_TRUE(m_state.PartNames.isEmpty());
}
