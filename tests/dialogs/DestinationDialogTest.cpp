/*
 * Checks the destination-folder dialog against real folders made inside a temporary root. The
 * fixture shows the dialog with a language and a proposed folder, finds the path field and proceed
 * button by object name, and lets ScriptedMessages record every message or input box and supply
 * the answers the test scripted. Tests type into the field and call the dialog's handlers
 * directly: Timer1Timer refreshes the proceed button, SpeedButton1Click is Go, BitBtn4Click makes
 * a new folder, and proceed and reject end the showing. They then check DestDir, Cancelled, the
 * tree's folder and what exists on disk.
 */
#include "dialogs/DestinationDialog.h"

#include "DialogChildrenAndCaptions.h"
#include "dialogs/DestinationDialogTexts.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture for each test, so every test gets its own temporary root, message
// script and dialog.
class DestinationDialogTest : public ::testing::Test {
protected:
    // All paths are built under m_root, so the test stops here, before any file is made, when the
    // temporary folder could not be created.
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }
    // Closes any showing a test left open before the members are destroyed.
    void TearDown() override { m_dialog.reject(); }

    // Joins the root, a slash and the relative part. With no argument it gives the root with a
    // trailing slash, e.g. "/tmp/r/"; that is why tests compare DestDir with folder() and tree
    // paths end in '/'.
    QString folder(const QString& relative = QString()) const { return m_root.path() + u'/' + relative; }
    // Opening a QFile WriteOnly creates an empty regular file, and the file is closed when it goes
    // out of scope; tests use it for a path that exists but is no folder.
    void makeFile(const QString& relative) const {
        QFile file(folder(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Language and destination are set before show(), because each showing takes up both.
    void showWith(const QString& destDir, Language language = Language::English) {
        m_dialog.setLanguage(language);
        m_dialog.setDestDir(destDir);
        m_dialog.show();
    }
    QLineEdit* path() const { return m_dialog.findChild<QLineEdit*>("Edit1"); }
    QAbstractButton* proceedButton() const { return m_dialog.findChild<QAbstractButton*>("BitBtn1"); }
    // setText changes the field without keystrokes; tests that check the proceed button call
    // Timer1Timer after typing.
    void typePath(const QString& text) const { path()->setText(text); }

    // Members are destroyed in reverse order: the dialog goes first, and the temporary folder is
    // removed last.
    QTemporaryDir m_root;
    ScriptedMessages m_messages;
    DestinationDialog m_dialog;
};

} // namespace

// The cases run in order on shared disk state. The second "a" finds the folder the first made and
// still counts as created. "b/c/d" also makes "b/c". A trailing slash is accepted. A path under a
// file, the file itself, a 300-character name and the empty path are all expected to fail.
TEST_F(DestinationDialogTest, CreateFolderPathMakesMissingFolders) {
    makeFile("file");
    const struct {
        QString path;
        bool created;
    } cases[] = {
        {folder("a"), true},
        {folder("b/c/d"), true},
        {folder("b/c/d/"), true},
        {folder("a"), true},
        {folder("file/sub"), false},
        {folder("file"), false},
        {folder(QString(300, u'x')), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DestinationDialog::CreateFolderPath(c.path), c.created) << c.path.toStdString();
        // The disk must agree with the return value, so a reported success has really left a
        // folder.
        EXPECT_EQ(QFileInfo(c.path).isDir(), c.created) << c.path.toStdString();
    }
    // Checks that an intermediate folder was made, not only the last one.
    EXPECT_TRUE(QFileInfo(folder("b/c")).isDir());
}

// An empty destination opens on the home folder with a trailing slash, and the caret sits before
// that slash; for "/home/u" the text is "/home/u/" and the caret is at 7.
TEST_F(DestinationDialogTest, OpensOnHomeCaretBeforeSlash) {
    showWith(QString());
    const QString home = QDir::homePath() + u'/';
    EXPECT_EQ(path()->text(), home);
    EXPECT_EQ(path()->cursorPosition(), home.size() - 1);
    EXPECT_EQ(m_dialog.treePath(), home);
    // Before any Timer1Timer tick the button stays disabled, even though the home folder exists.
    EXPECT_FALSE(proceedButton()->isEnabled());
}

// Only an existing folder enables proceed; a missing path, a regular file and empty text all
// disable it.
TEST_F(DestinationDialogTest, ProceedNeedsExistingFolder) {
    makeFile("file");
    showWith(folder());
    const struct {
        QString text;
        bool enabled;
    } cases[] = {{folder(), true}, {folder("missing"), false}, {folder("file"), false}, {QString(), false}};
    for (const auto& c : cases) {
        typePath(c.text);
        // Runs the timer's handler directly, so the test need not wait for the timer.
        m_dialog.Timer1Timer();
        EXPECT_EQ(proceedButton()->isEnabled(), c.enabled) << c.text.toStdString();
    }
}

// DestDir takes the field's text unchanged, with no slash added, and proceed hides the dialog.
TEST_F(DestinationDialogTest, ProceedReturnsThePathFieldAsTyped) {
    ASSERT_TRUE(QDir().mkdir(folder("out")));
    showWith(folder());
    typePath(folder("out"));
    m_dialog.proceed();
    EXPECT_FALSE(m_dialog.Cancelled());
    EXPECT_EQ(m_dialog.DestDir(), folder("out"));
    EXPECT_FALSE(m_dialog.isVisible());
}

// Proceed creates missing nested folders. When a folder cannot be made (here under a file), it
// shows an exclamation message with one Ok button and stays open; a later reject brings back the
// proposed folder and marks the showing cancelled.
TEST_F(DestinationDialogTest, ProceedCreatesAMissingFolderOrSaysItCannot) {
    makeFile("file");
    showWith(folder());
    typePath(folder("new/deeper"));
    m_dialog.proceed();
    EXPECT_TRUE(QFileInfo(folder("new/deeper")).isDir());
    EXPECT_EQ(m_dialog.DestDir(), folder("new/deeper"));

    showWith(folder());
    typePath(folder("file/sub"));
    // The answer is scripted before proceed, because the message box opens during that call.
    m_messages.answer(MessageAnswer::Ok);
    m_dialog.proceed();
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text, "An error ocurred while creating the folder.\nPlease select another folder.");
    EXPECT_EQ(m_messages.shown()[0].caption, "Brimvale Parcelon");
    EXPECT_EQ(m_messages.shown()[0].flags, MbExclamationOk);
    EXPECT_TRUE(m_dialog.isVisible());
    m_dialog.reject();
    EXPECT_TRUE(m_dialog.Cancelled());
    EXPECT_EQ(m_dialog.DestDir(), folder());
}

// Go moves the tree elsewhere, but cancel still returns the folder that was proposed at showing.
TEST_F(DestinationDialogTest, CancelKeepsTheProposedFolderAfterBrowsing) {
    ASSERT_TRUE(QDir().mkdir(folder("elsewhere")));
    showWith(folder());
    typePath(folder("elsewhere"));
    m_dialog.SpeedButton1Click();
    m_dialog.reject();
    EXPECT_TRUE(m_dialog.Cancelled());
    EXPECT_EQ(m_dialog.DestDir(), folder());
}

// Each showing resets Cancelled. A showing that ended with proceed does not carry over into the
// next one.
TEST_F(DestinationDialogTest, ShowingAgainAfterProceedStartsCancelled) {
    showWith(folder());
    m_dialog.proceed();
    ASSERT_FALSE(m_dialog.Cancelled());
    showWith(folder());
    m_dialog.reject();
    EXPECT_TRUE(m_dialog.Cancelled());
}

// Go on an existing folder moves the tree there, with a trailing slash, and shows no message. On a
// missing folder it shows the German refusal and puts the field back to the tree's folder
// "there/".
TEST_F(DestinationDialogTest, GoFollowsAFolderAndRefusesAnythingElse) {
    ASSERT_TRUE(QDir().mkdir(folder("there")));
    showWith(folder(), Language::German);
    typePath(folder("there"));
    m_dialog.SpeedButton1Click();
    EXPECT_EQ(m_dialog.treePath(), folder("there/"));
    EXPECT_TRUE(m_messages.shown().empty());

    typePath(folder("not there"));
    m_messages.answer(MessageAnswer::Ok);
    m_dialog.SpeedButton1Click();
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text, "Ordner existiert nicht");
    EXPECT_EQ(path()->text(), folder("there/"));
}

// The name from the input box is joined to the typed path, and "a/b" makes both levels. The field
// then holds the new folder and the tree shows it with a trailing slash. All three cases share one
// showing.
TEST_F(DestinationDialogTest, NewFolderCreatesNested) {
    const struct {
        QString typed;
        QString name;
        QString created;
    } cases[] = {
        {folder(), "single", folder("single")},
        {folder("plain"), "sub", folder("plain/sub")},
        {folder("nested"), "a/b", folder("nested/a/b")},
    };
    showWith(folder());
    for (const auto& c : cases) {
        typePath(c.typed);
        m_messages.answerInput(c.name);
        m_dialog.BitBtn4Click();
        EXPECT_TRUE(QFileInfo(c.created).isDir()) << c.created.toStdString();
        EXPECT_EQ(path()->text(), c.created);
        EXPECT_EQ(m_dialog.treePath(), c.created + u'/');
    }
    // Exactly three records, the first of them an input box, means no error message came up
    // alongside the inputs.
    EXPECT_TRUE(m_messages.shown().size() == 3 && m_messages.shown()[0].isInput);
    EXPECT_EQ(m_messages.shown()[0].caption, "Create New Folder");
    EXPECT_EQ(m_messages.shown()[0].text, "Name|");
}

// A cancelled input box (no value) and an empty name both create nothing and return the field to
// the tree's folder.
TEST_F(DestinationDialogTest, UnnamedNewFolderCreatesNothing) {
    showWith(folder());
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        typePath(folder("typed"));
        m_messages.answerInput(answer);
        m_dialog.BitBtn4Click();
        EXPECT_FALSE(QFileInfo::exists(folder("typed")));
        EXPECT_EQ(path()->text(), folder());
    }
}

// Creating "sub" under a regular file fails. The second record, after the input box, is the German
// error shown with exclamation and Ok.
TEST_F(DestinationDialogTest, FailedNewFolderRestoresPath) {
    makeFile("file");
    showWith(folder(), Language::German);
    typePath(folder("file"));
    m_messages.answerInput(QStringLiteral("sub"));
    m_messages.answer(MessageAnswer::Ok);
    m_dialog.BitBtn4Click();
    ASSERT_EQ(m_messages.shown().size(), 2u);
    EXPECT_EQ(m_messages.shown()[1].text, "Beim Erstellen des Ordners ist ein Fehler aufgetreten.");
    EXPECT_EQ(m_messages.shown()[1].flags, MbExclamationOk);
    // The restored text names no folder, so the field takes the tree's folder.
    EXPECT_EQ(path()->text(), folder());
}

// A typed relative path counts from the shown folder, not from the process's current folder. "~"
// and "~/" expand to HOME, "~name" is kept as a relative name, and an absolute path is used as is.
// Each chosen folder is created on proceed, and the current folder never changes.
TEST_F(DestinationDialogTest, TypedPathsRelativeToShown) {
    const QByteArray realHome = qgetenv("HOME");
    ASSERT_TRUE(QDir().mkpath(folder("home")) && QDir().mkpath(folder("shown")));
    // On Unix QDir::homePath reads HOME, so "~" resolves to folder("home").
    qputenv("HOME", folder("home").toLocal8Bit());
    // Kept so each case can check that proceed did not change the current folder.
    const QString startFolder = QDir::currentPath();
    const struct {
        QString typed;
        QString chosen;
    } cases[] = {
        {"sub", folder("shown/sub")},     {"deeper/still", folder("shown/deeper/still")},
        {"../beside", folder("beside")},  {"~", folder("home")},
        {"~/", folder("home")},           {"~/made/here", folder("home/made/here")},
        {"~name", folder("shown/~name")}, {folder("absolute"), folder("absolute")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        showWith(folder("shown"));
        typePath(c.typed);
        m_dialog.proceed();
        EXPECT_FALSE(m_dialog.Cancelled());
        // Both sides are cleaned, so trailing slashes and ".." do not matter; "../beside" typed in
        // shown becomes root/shown/../beside, which cleans to root/beside.
        EXPECT_EQ(QDir::cleanPath(m_dialog.DestDir()), QDir::cleanPath(c.chosen));
        EXPECT_TRUE(QFileInfo(c.chosen).isDir());
        EXPECT_EQ(QDir::currentPath(), startFolder);
    }

    // Go takes the field to the folder it names, so Weiter cannot count from there once more.
    showWith(folder("shown"));
    typePath("sub");
    m_dialog.SpeedButton1Click();
    EXPECT_EQ(QDir::cleanPath(path()->text()), folder("shown/sub"));
    m_dialog.proceed();
    // Gives root/shown/sub, not root/shown/sub/sub.
    EXPECT_EQ(QDir::cleanPath(m_dialog.DestDir()), folder("shown/sub"));

    // A new folder below "~/" lands in the home folder, not in a folder named "~".
    showWith(folder("shown"));
    typePath("~/");
    m_messages.answerInput(QStringLiteral("fresh"));
    m_dialog.BitBtn4Click();
    EXPECT_TRUE(QFileInfo(folder("home/fresh")).isDir());
    EXPECT_FALSE(QFileInfo::exists(folder("shown/~")));
    // No folder named "~" appears in the process's current folder either.
    EXPECT_FALSE(QFileInfo::exists(QDir(startFolder).filePath("~")));
    // Puts back the real HOME the test saved at its start.
    qputenv("HOME", realHome);
}

// A proposed folder that is gone stays in the field, but the tree opens at its nearest existing
// ancestor "kept/". Proceed stays disabled, and cancel returns the gone path unchanged.
TEST_F(DestinationDialogTest, GoneFolderOpensNearestParent) {
    ASSERT_TRUE(QDir().mkpath(folder("kept")));
    const QString gone = folder("kept/gone/deeper/");
    showWith(gone);
    EXPECT_EQ(path()->text(), gone);
    EXPECT_EQ(m_dialog.treePath(), folder("kept/"));
    m_dialog.Timer1Timer();
    EXPECT_FALSE(proceedButton()->isEnabled());
    m_dialog.reject();
    EXPECT_EQ(m_dialog.DestDir(), gone);
}

// Rejecting between showings shows that captions are set again at each showing, not only once.
TEST_F(DestinationDialogTest, CaptionsFollowTheLanguageAtEveryShowing) {
    for (const Language language : {Language::German, Language::English}) {
        showWith(folder(), language);
        expectCaptionsShown(m_dialog, DestinationCaptions, language);
        m_dialog.reject();
    }
}

// The first Return goes to the typed folder: a relative name or ".." counts from the shown folder,
// and an absolute path may have a trailing slash or not. The dialog stays open. The keypad Enter
// that follows proceeds with that folder.
TEST_F(DestinationDialogTest, EnterOpensTypedThenProceeds) {
    ASSERT_TRUE(QDir().mkpath(folder("shown/sub")) && QDir().mkpath(folder("other")));
    auto pressEnter = [this](Qt::Key key) {
        // The keypad Enter is sent with KeypadModifier, as a real keypad key arrives, so both
        // kinds of Enter are covered.
        QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QApplication::sendEvent(path(), &press);
    };
    const struct {
        QString typed;
        QString goneTo;
    } cases[] = {
        {"sub", folder("shown/sub/")},
        {folder("other"), folder("other/")},
        {folder("other/"), folder("other/")},
        {"..", folder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        showWith(folder("shown/"));
        path()->setFocus();
        typePath(c.typed);
        pressEnter(Qt::Key_Return);
        ASSERT_TRUE(m_dialog.isVisible());
        EXPECT_EQ(m_dialog.treePath(), c.goneTo);
        pressEnter(Qt::Key_Enter);
        EXPECT_FALSE(m_dialog.isVisible());
        EXPECT_FALSE(m_dialog.Cancelled());
        EXPECT_EQ(QDir::cleanPath(m_dialog.DestDir()), QDir::cleanPath(c.goneTo));
    }

    // The folder proposed is the folder shown: Enter proceeds at once.
    showWith(folder("shown/"));
    // With nothing typed, the field already names the tree's folder, so Return proceeds at once.
    pressEnter(Qt::Key_Return);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.DestDir(), folder("shown/"));

    // A path that is no folder is refused and proceeds nowhere.
    showWith(folder("shown/"));
    typePath(folder("not there"));
    m_messages.answer(MessageAnswer::Ok);
    pressEnter(Qt::Key_Return);
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_TRUE(m_dialog.isVisible());
    // The refused path is replaced by the shown folder, and nothing is created for it.
    EXPECT_EQ(path()->text(), folder("shown/"));
    EXPECT_FALSE(QFileInfo::exists(folder("not there")));
}
