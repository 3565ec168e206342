/*
 * Tests how launchers for the program are written to, found in and removed from the user's
 * application and desktop folders. Each test builds a ShellShortcuts for a program folder and
 * calls create or apply. It then reads the file back or hands it to desktop-file-validate. The
 * static calls launcherPath, exists, remove and isAvailable need no instance. The fixture's
 * TearDown removes every kind after each test, so a test may count on no launcher being present
 * when it starts, and ExecArgument, the quoting for the Exec line, is checked on its own against a
 * table.
 */
#include "dialogs/ShellShortcuts.h"

#include "dialogs/DesktopEntryText.h"
#include "support/QStringPrinter.h"
#include "texts/ProgramIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the whole file as UTF-8 text, or an empty string when it cannot be opened, so a missing
// launcher makes the later contains checks fail instead of stopping the test.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// desktop-file-validate's verdict: empty text when it accepts the file.
QString validatorComplaints(const QString& path) {
    // Output and error streams are joined so that anything the validator prints counts as a
    // complaint. A nonzero exit with no output still yields a fixed non-empty text, so the
    // comparison with an empty string fails. A validator that cannot start or runs past 30 seconds
    // also returns text.
    QProcess validator;
    validator.start(QStringLiteral("desktop-file-validate"), {path});
    if (!validator.waitForFinished(30000))
        return QStringLiteral("validator did not finish");
    const QString output = QString::fromUtf8(validator.readAllStandardOutput() + validator.readAllStandardError());
    if (validator.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("validator failed") : output;
    return output;
}

class ShellShortcutsTest : public ::testing::Test {
protected:
    // Every kind is removed after each test, pass or fail, so launchers written into the real user
    // folders cannot leak into the next test's exists checks.
    void TearDown() override {
        for (ShortcutKind kind : AllShortcutKinds)
            ShellShortcuts::remove(kind);
    }
};

} // namespace

// Each kind's file is expected directly in the writable Desktop or Applications location; the
// send-to and menu launchers share the Applications folder, so their file names must differ.
TEST_F(ShellShortcutsTest, LaunchersInUserFolders) {
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + "/";
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + "/";
    EXPECT_TRUE(ShellShortcuts::launcherPath(ShortcutKind::Desktop).startsWith(desktop));
    EXPECT_TRUE(ShellShortcuts::launcherPath(ShortcutKind::StartMenu).startsWith(applications));
    EXPECT_TRUE(ShellShortcuts::launcherPath(ShortcutKind::SendTo).startsWith(applications));
    EXPECT_NE(ShellShortcuts::launcherPath(ShortcutKind::SendTo),
              ShellShortcuts::launcherPath(ShortcutKind::StartMenu));
    for (ShortcutKind kind : {ShortcutKind::SendTo, ShortcutKind::Desktop, ShortcutKind::StartMenu})
        EXPECT_TRUE(ShellShortcuts::launcherPath(kind).endsWith(".desktop"));
    // The menu entry takes the installed entry's place for the user.
    EXPECT_EQ(ShellShortcuts::launcherPath(ShortcutKind::StartMenu),
              applications + "example.brimvale.Parcelon.desktop");
}

TEST_F(ShellShortcutsTest, CreatedLaunchersAreValidAndStartTheProgram) {
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    // The trailing slash of the program folder is expected to join straight onto the executable
    // name, giving /opt/brimvale/bparcelon in the Exec line.
    const ShellShortcuts shortcuts(QStringLiteral("/opt/brimvale/"));
    for (ShortcutKind kind : {ShortcutKind::SendTo, ShortcutKind::Desktop, ShortcutKind::StartMenu}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Absence before each create holds only because TearDown ran and each loop pass uses a
        // different kind.
        EXPECT_FALSE(ShellShortcuts::exists(kind));
        ASSERT_TRUE(shortcuts.create(kind));
        EXPECT_TRUE(ShellShortcuts::exists(kind));
        const QString path = ShellShortcuts::launcherPath(kind);
        EXPECT_EQ(validatorComplaints(path), QString());
        const QString text = readText(path);
        EXPECT_TRUE(text.contains("\nName=Brimvale Parcelon\n"));
        EXPECT_TRUE(text.contains("\nExec=\"/opt/brimvale/bparcelon\" %F\n"));
        EXPECT_TRUE(text.contains("\nIcon=" + ProgramIdentity::IconName + "\n"));
        // The file mode must allow execution; valid content alone does not pass.
        EXPECT_TRUE(QFileInfo(path).isExecutable());
    }
    // The menu entry finds the program by the same words as the installed entry.
    const QString installed = readText(PARCELON_SOURCE_DIR "/data/example.brimvale.Parcelon.desktop");
    const QString menu = readText(ShellShortcuts::launcherPath(ShortcutKind::StartMenu));
    // The Keywords and GenericName prefixes have no '=', so they also match localized keys such as
    // Keywords[de]. Each matched line must appear whole in the menu launcher, hence the newline on
    // both sides.
    for (const QString& line : installed.split(u'\n')) {
        if (line.startsWith("Keywords") || line.startsWith("Categories=") || line.startsWith("GenericName")) {
            EXPECT_TRUE(menu.contains(u'\n' + line + u'\n')) << line.toStdString();
        }
    }
    // The send-to launcher is expected to accept any file type and to stay hidden from menus.
    const QString sendTo = readText(ShellShortcuts::launcherPath(ShortcutKind::SendTo));
    EXPECT_TRUE(sendTo.contains("\nMimeType=application/octet-stream;\n"));
    EXPECT_TRUE(sendTo.contains("\nNoDisplay=true\n"));
}

TEST_F(ShellShortcutsTest, AwkwardProgramFolderStaysOneArgument) {
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    // The folder holds a space, double quotes, $, %, a backtick and a backslash; the validator
    // accepting the result shows the Exec line kept them in one properly quoted argument.
    const ShellShortcuts shortcuts(QStringLiteral("/home/u/My \"Tools\" $HOME 100% `x` a\\b/"));
    ASSERT_TRUE(shortcuts.create(ShortcutKind::Desktop));
    EXPECT_EQ(validatorComplaints(ShellShortcuts::launcherPath(ShortcutKind::Desktop)), QString());
}

// Expected results have two layers: inside the quotes a double quote, dollar, backtick or
// backslash gets a backslash, and the string level then doubles every backslash, so a"b ends as
// a\\"b and a\b as a\\\\b. A percent sign is doubled because % starts field codes such as %F, and
// a newline becomes the two characters \n.
TEST(ExecArgumentTest, QuotesAndEscapesForTheExecLine) {
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {"/opt/bparcelon", "\"/opt/bparcelon\""}, {"/my tools/bparcelon", "\"/my tools/bparcelon\""},
        {"/a\"b/p", "\"/a\\\\\"b/p\""},           {"/$HOME/p", "\"/\\\\$HOME/p\""},
        {"/`x`/p", "\"/\\\\`x\\\\`/p\""},         {"/100%/p", "\"/100%%/p\""},
        {"/a\\b/p", "\"/a\\\\\\\\b/p\""},         {"/a\nb/p", "\"/a\\nb/p\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecArgument(c.path), c.expected) << c.path.toStdString();
}

// A second apply with true for the same kind is expected to overwrite the launcher, leaving no
// trace of the old Exec path.
TEST_F(ShellShortcutsTest, OkRewritesAnExistingLauncherForAMovedProgram) {
    ShellShortcuts(QStringLiteral("/old/place/")).apply(ShortcutKind::StartMenu, true);
    ShellShortcuts(QStringLiteral("/new/place/")).apply(ShortcutKind::StartMenu, true);
    const QString text = readText(ShellShortcuts::launcherPath(ShortcutKind::StartMenu));
    EXPECT_TRUE(text.contains("Exec=\"/new/place/bparcelon\""));
    EXPECT_FALSE(text.contains("/old/place/"));
}

// apply with false removes only the given kind's file, and remove on a kind with no file still
// reports success.
TEST_F(ShellShortcutsTest, UncheckedRemovesOnlyItsOwnLauncher) {
    const ShellShortcuts shortcuts(QStringLiteral("/opt/brimvale/"));
    shortcuts.apply(ShortcutKind::SendTo, true);
    shortcuts.apply(ShortcutKind::StartMenu, true);
    shortcuts.apply(ShortcutKind::StartMenu, false);
    EXPECT_FALSE(ShellShortcuts::exists(ShortcutKind::StartMenu));
    EXPECT_TRUE(ShellShortcuts::exists(ShortcutKind::SendTo));
    // Removing what is not there is no failure.
    EXPECT_TRUE(ShellShortcuts::remove(ShortcutKind::Desktop));
}

// exists is expected to look at the file on disk, not to remember what was created.
TEST_F(ShellShortcutsTest, ALauncherDeletedByHandReadsAsAbsent) {
    ShellShortcuts(QStringLiteral("/opt/brimvale/")).apply(ShortcutKind::Desktop, true);
    ASSERT_TRUE(QFile::remove(ShellShortcuts::launcherPath(ShortcutKind::Desktop)));
    EXPECT_FALSE(ShellShortcuts::exists(ShortcutKind::Desktop));
}

// The working directory becomes an empty temporary folder, so any file written under a relative or
// empty path would appear there. QuickLaunch has no location, so create fails and the folder must
// stay empty.
TEST_F(ShellShortcutsTest, QuickLaunchHasNoFolderAndWritesNothing) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    EXPECT_FALSE(ShellShortcuts::isAvailable(ShortcutKind::QuickLaunch));
    EXPECT_FALSE(ShellShortcuts(QStringLiteral("/opt/brimvale/")).create(ShortcutKind::QuickLaunch));
    EXPECT_FALSE(ShellShortcuts::exists(ShortcutKind::QuickLaunch));
    EXPECT_TRUE(QDir(work.path()).isEmpty());
    // Restoring the old directory keeps later tests from running inside the folder that
    // QTemporaryDir deletes at scope end.
    QDir::setCurrent(previous);
}

// The 48x48 icon is expected to be a readable image once launchers exist. It should survive
// removing the desktop launcher while the send-to launcher remains, and be gone after both are
// removed.
TEST_F(ShellShortcutsTest, IconLivesWithLaunchers) {
    const QString icon = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         "/icons/hicolor/48x48/apps/" + ProgramIdentity::IconName + ".png";
    const ShellShortcuts shortcuts(QStringLiteral("/opt/brimvale/"));
    shortcuts.apply(ShortcutKind::Desktop, true);
    shortcuts.apply(ShortcutKind::SendTo, true);
    EXPECT_FALSE(QImage(icon).isNull());
    shortcuts.apply(ShortcutKind::Desktop, false);
    EXPECT_TRUE(QFileInfo::exists(icon));
    shortcuts.apply(ShortcutKind::SendTo, false);
    EXPECT_FALSE(QFileInfo::exists(icon));
}
