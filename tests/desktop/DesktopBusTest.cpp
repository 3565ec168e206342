// Runs on a session bus of its own (dbus-run-session), with a stand-in for the desktop on it.
#include "../app/OperationFlowFixture.h"
#include "BusListener.h"
#include "app/frame/DesktopNotifier.h"
#include "app/operations/DesktopReports.h"
#include "support/FullFolder.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <chrono>
#include <cstring>

namespace {

using namespace std::chrono_literals;

// Every launcher update must carry this URI.
const QString LauncherUri = QStringLiteral("application://example.brimvale.Parcelon.desktop");

bool launcherVisible(const BusListener::LauncherUpdate& update) {
    // An update without the key reads as false, so it counts as hidden.
    return update.properties.value(QStringLiteral("progress-visible")).toBool();
}

} // namespace

class DesktopBus : public OperationFlowFixture {
protected:
    void SetUp() override {
        OperationFlowFixture::SetUp();
        // Stops SetUp before any case runs when no session bus has been set up for the test.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) << "run me under dbus-run-session";
        // Three parts, no companion files to ask about.
        m_source = patternFile(QStringLiteral("film.bin"), 3000000);
        // With both off the destination holds exactly the three parts, as the name list checked
        // later expects.
        store().Push("ChecksumFile", "0");
        store().Push("BatchFile", "0");
    }

    MainWindow& windowInBackground(std::chrono::milliseconds minimumDuration,
                                   MainCommand language = MainCommand::English) {
        MainWindow& window = openFlowWindow();
        window.runCommand(language);
        window.fileList()->AddFileToList(m_source);
        // A background operation shorter than this ends without a notification; 0 ms lets every
        // split qualify, while DefaultMinimumDuration is long enough for this split to stay
        // unannounced.
        window.desktopReports().notifier().setMinimumDuration(minimumDuration);
        return window;
    }

    void split() {
        m_window->runCommand(MainCommand::Split);
        // The worker is done here, but bus messages may still be in flight, so the tests call
        // settle afterwards.
        m_window->operationRunner().waitForFinished();
    }

    // The dock saw the bar appear and, at the end, go; every signal named the program's entry.
    static void expectLauncherShownThenCleared(const BusListener::Heard& heard) {
        // At least one update to show the bar and one to clear it.
        ASSERT_GE(heard.launcher.size(), 2u);
        EXPECT_TRUE(launcherVisible(heard.launcher.front()));
        // The bar starts at zero before any part is written.
        EXPECT_EQ(heard.launcher.front().properties.value(QStringLiteral("progress")).toDouble(), 0.0);
        EXPECT_FALSE(launcherVisible(heard.launcher.back()));
        for (const BusListener::LauncherUpdate& update : heard.launcher) {
            EXPECT_EQ(update.uri, LauncherUri);
            const double progress = update.properties.value(QStringLiteral("progress")).toDouble();
            EXPECT_TRUE(progress >= 0.0 && progress <= 1.0) << progress;
        }
    }

    // The next operation of a loop starts on an empty destination, with no question to answer.
    void nextCase() {
        // Each removal must succeed, so a part left over would fail here instead of raising the
        // overwrite question in the next case.
        m_window.reset();
        for (const QString& name : destinationNames())
            ASSERT_TRUE(QFile::remove(destinationFile(name)));
    }

    static bool launcherCleared(const BusListener::Heard& heard) {
        // An empty list is false, so settle keeps waiting until the first update has come and the
        // last one hides the bar.
        return !heard.launcher.empty() && !launcherVisible(heard.launcher.back());
    }

    QString m_source;
};

TEST_F(DesktopBus, LongBackgroundSplitNotified) {
    const struct {
        MainCommand language;
        QString summary;
    } cases[] = {
        {MainCommand::English, "Split complete: film.bin, 3 parts"},
        {MainCommand::German, "Trennen abgeschlossen: film.bin, 3 Teile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary.toStdString());
        // A fresh listener per language, so the count of one notification covers only this case.
        BusListener desktop(true);
        ASSERT_TRUE(desktop.isListening());
        windowInBackground(0ms, c.language);
        m_destinationScript.proceedIn(destination());
        split();

        ASSERT_TRUE(desktop.settle([](const auto& heard) { return !heard.notifications.empty(); }));
        const BusListener::Heard& heard = desktop.heard();
        ASSERT_EQ(heard.notifications.size(), 1u);
        EXPECT_EQ(heard.notifications[0].appName, "Brimvale Parcelon");
        EXPECT_EQ(heard.notifications[0].icon, "example.brimvale.Parcelon");
        EXPECT_EQ(heard.notifications[0].summary, c.summary);
        EXPECT_EQ(heard.notifications[0].body, "");
        EXPECT_EQ(heard.notifications[0].hints.value("desktop-entry").toString(), "example.brimvale.Parcelon");
        expectLauncherShownThenCleared(heard);
        // A successful background split reports only on the desktop, never in a message box.
        EXPECT_TRUE(m_messages.shown().empty()) << shownTexts().join("|").toStdString();
        nextCase();
    }
}

TEST_F(DesktopBus, FailedSplitNotifiedWithReason) {
    FullFolder full;
    BusListener desktop(true);
    ASSERT_TRUE(desktop.isListening());
    windowInBackground(0ms);
    m_destinationScript.proceedIn(full.path() + u'/');
    // Filling after the destination is chosen makes the first part's write run out of space.
    full.fill();
    // Answers are used in order: first the write error, then the stop.
    m_messages.answer(MessageAnswer::Ok); // the write error
    m_messages.answer(MessageAnswer::Ok); // the stop that follows it
    split();

    ASSERT_TRUE(desktop.settle([](const auto& heard) { return !heard.notifications.empty(); }));
    const BusListener::Heard& heard = desktop.heard();
    ASSERT_EQ(heard.notifications.size(), 1u);
    EXPECT_EQ(heard.notifications[0].summary, "Split failed: film.bin");
    const QString part = full.filePath(QStringLiteral("film.bin.001"));
    // Writing into the full folder may end with either "no space" or "file too large", so both
    // texts are accepted.
    EXPECT_TRUE(heard.notifications[0].body == part + ": " + QString::fromLocal8Bit(std::strerror(ENOSPC)) ||
                heard.notifications[0].body == part + ": " + QString::fromLocal8Bit(std::strerror(EFBIG)))
        << heard.notifications[0].body.toStdString();
    expectLauncherShownThenCleared(heard);
}

TEST_F(DesktopBus, ShortOrWatchedOrStoppedOperationsOnlyShowTheLauncher) {
    enum class Way { Short, Watched, Stopped };
    for (const Way way : {Way::Short, Way::Watched, Way::Stopped}) {
        SCOPED_TRACE(int(way));
        BusListener desktop(true);
        ASSERT_TRUE(desktop.isListening());
        // Short relies on the duration threshold; the other two use 0 ms, so their silence must
        // come from the active window or from Stop.
        MainWindow& window = windowInBackground(way == Way::Short ? DesktopNotifier::DefaultMinimumDuration : 0ms);
        if (way == Way::Watched) {
            // The question about an existing part holds the copy while the user brings the window forward.
            writeFile(destinationFile(QStringLiteral("film.bin.002")), "old second part");
            m_messages.answer(MessageAnswer::Yes);
            m_messages.whileShown([&window](const ScriptedMessages::Shown&) {
                window.activateWindow();
                // Waits up to 5 s for the window manager to activate the window before the box is
                // answered.
                const QDeadlineTimer deadline(5000);
                while (!window.isActiveWindow() && !deadline.hasExpired())
                    QApplication::processEvents(QEventLoop::AllEvents, 20);
            });
        }
        if (way == Way::Stopped) {
            // The question about an existing part holds the worker while Stop is pressed.
            writeFile(destinationFile(QStringLiteral("film.bin.002")), "old second part");
            m_messages.answer(MessageAnswer::Ok);
            m_messages.answer(MessageAnswer::Yes);
            m_messages.whileShown([&window, shown = false](const ScriptedMessages::Shown&) mutable {
                // The flag makes Stop run on the first box only; later boxes take their queued
                // answers unchanged.
                if (!std::exchange(shown, true))
                    window.runCommand(MainCommand::Stop);
            });
        }
        m_destinationScript.proceedIn(destination());
        split();

        ASSERT_TRUE(desktop.settle(launcherCleared));
        // Only the watched case leaves the window active; the others stay in the background.
        EXPECT_EQ(window.isActiveWindow(), way == Way::Watched);
        EXPECT_TRUE(desktop.heard().notifications.empty());
        expectLauncherShownThenCleared(desktop.heard());
        nextCase();
    }
}

TEST_F(DesktopBus, WithoutANotificationServiceTheSplitEndsAsAlways) {
    BusListener dock(false);
    ASSERT_TRUE(dock.isListening());
    windowInBackground(0ms);
    m_destinationScript.proceedIn(destination());
    split();

    // With no notifications name on the bus the split still completes and the dock still sees the
    // bar cleared.
    ASSERT_TRUE(dock.settle(launcherCleared));
    EXPECT_TRUE(dock.heard().notifications.empty());
    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_EQ(destinationNames(), QStringList({"film.bin.001", "film.bin.002", "film.bin.003"}));
    // Compares the first part byte for byte with the first 1457664 bytes of the source.
    EXPECT_EQ(contents(destinationFile(QStringLiteral("film.bin.001"))), contents(m_source).left(1457664));
}

// A join that fails in the background says why on the desktop: the part that is damaged.
TEST_F(DesktopBus, FailedJoinNotifiedWithTheDamagedPart) {
    // Checksums on, so the split also writes film.bin.sha256, which the join checks.
    store().Push("ChecksumFile", "1");
    MainWindow& window = windowInBackground(0ms);
    m_destinationScript.proceedIn(destination());
    split();
    const QString damaged = destinationFile(QStringLiteral("film.bin.002"));
    QFile part(damaged);
    ASSERT_TRUE(part.open(QIODevice::ReadWrite));
    // Overwrites one byte in place, so the part keeps its size and only the checksum can catch the
    // change.
    ASSERT_TRUE(part.seek(1000));
    ASSERT_EQ(part.write("X"), 1);
    part.close();

    QTemporaryDir output;
    // Created after the split, so only the join's messages reach it.
    BusListener desktop(true);
    ASSERT_TRUE(desktop.isListening());
    window.fileList()->clearList();
    // Joining starts from the first part; the others are found from it.
    window.fileList()->AddFileToList(destinationFile(QStringLiteral("film.bin.001")));
    m_destinationScript.proceedIn(output.path() + u'/');
    m_messages.answer(MessageAnswer::Ok); // the damaged part
    m_messages.answer(MessageAnswer::Ok); // the stop that follows it
    window.runCommand(MainCommand::Merge);
    window.operationRunner().waitForFinished();

    ASSERT_TRUE(desktop.settle([](const auto& heard) { return !heard.notifications.empty(); }));
    const BusListener::Heard& heard = desktop.heard();
    ASSERT_EQ(heard.notifications.size(), 1u);
    EXPECT_EQ(heard.notifications[0].summary, "Join failed: film.bin");
    EXPECT_EQ(heard.notifications[0].body,
              QStringLiteral("The part '%1' is damaged: it does not match its checksum in '%2'.")
                  .arg(damaged, destinationFile(QStringLiteral("film.bin.sha256"))));
}
