/*
 * Tests the window's language handling: the stored Language value selects German for 2 and English
 * for anything else, a switch stores 1 or 2 and rewrites every caption listed in MainCaptionTable,
 * and a switch is refused with a message while the list holds files. IdleCountText is also checked
 * on its own in both languages.
 */
#include "MainWindowFixture.h"

#include "app/frame/CommandStates.h"
#include "app/frame/MainCaptions.h"
#include "app/frame/MainStatusBar.h"
#include "support/LanguagePrinter.h"
#include "support/ScriptedMessages.h"
#include "texts/MainTexts.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {
// Tool button captions are padded with no-break spaces, so expected captions are built from this
// character.
const QChar NoBreak(0x00A0);

QString headerText(const MainWindow& window, int column) {
    return window.fileList()->headerData(column, Qt::Horizontal).toString();
}
} // namespace

using WindowLanguage = MainWindowFixture;

TEST_F(WindowLanguage, FirstStartIsEnglishAndStoresNothing) {
    MainWindow& window = openWindow();
    EXPECT_EQ(window.language(), Language::English);
    EXPECT_EQ(window.windowTitle(), "Brimvale Parcelon 1.4");
    EXPECT_EQ(window.programName() + window.programVersion(), "Brimvale Parcelon 1.4");
    EXPECT_EQ(window.messageTitle(), "Brimvale Parcelon");
    EXPECT_TRUE(window.menuItem("English1")->isChecked());
    EXPECT_FALSE(window.menuItem("Deutsch1")->isChecked());
    // The English add caption carries seven no-break spaces before the word and eight after it.
    EXPECT_EQ(window.toolButton("ToolButton4")->text(), QString(7, NoBreak) + "Add" + QString(8, NoBreak));
    EXPECT_EQ(withoutMnemonic(window.menu("Datei1")->title()), "File");
    EXPECT_EQ(withoutMnemonic(window.menuItem("Spezial2")->text()), "Special Split");
    EXPECT_EQ(withoutMnemonic(window.menu("N1")->title()), "?");
    EXPECT_EQ(headerText(window, 4), "Flag");
    EXPECT_EQ(window.openDialogFilter(), "All Files (*.*)|*.*");
    EXPECT_EQ(window.statusBar1()->panelText(MainStatusBar::FilePanel), "0 File(s) in list");

    window.show();
    QCoreApplication::processEvents();
    // Showing the window on a first start writes nothing; only an explicit switch stores a value,
    // even when that language is already active.
    EXPECT_TRUE(store().Pop("Language").isEmpty());

    window.switchToEnglish();
    EXPECT_EQ(store().Pop("Language"), "1");
}

TEST_F(WindowLanguage, StoredValueChoosesLanguageElseEnglish) {
    const struct {
        const char* stored;
        Language language;
    } cases[] = {{"2", Language::German},
                 {"1", Language::English},
                 {"0", Language::English},
                 {"3", Language::English},
                 {"Deutsch", Language::English}};
    // Only the exact texts 2 and 1 are recognised; 0, 3 and a language name all fall back to
    // English.
    for (const auto& c : cases) {
        store().Push("Language", c.stored);
        // Each case builds its own state and window, so the value pushed just before is read when
        // the window is constructed.
        ProgramState state;
        MainWindow window(state);
        EXPECT_EQ(window.language(), c.language) << c.stored;
        EXPECT_EQ(window.menuItem("Deutsch1")->isChecked(), c.language == Language::German) << c.stored;
        EXPECT_EQ(window.menuItem("English1")->isChecked(), c.language == Language::English) << c.stored;
    }
}

TEST_F(WindowLanguage, SwitchStoresAndRewritesEveryCaption) {
    MainWindow& window = openWindow();
    window.switchToGerman();
    EXPECT_EQ(window.language(), Language::German);
    EXPECT_EQ(store().Pop("Language"), "2");
    EXPECT_TRUE(window.menuItem("Deutsch1")->isChecked());
    EXPECT_FALSE(window.menuItem("English1")->isChecked());
    for (const MainCaption& caption : MainCaptionTable()) {
        const QString& name = caption.objectName;
        QString shown;
        // The caption's objectName decides where its text appears: a tool button, a menu title, a
        // menu item, the open dialog filter, or otherwise a list column whose index is the name's
        // last digit.
        if (QToolButton* button = window.toolButton(name))
            shown = button->text();
        else if (QMenu* menu = window.menu(name))
            shown = menu->title();
        else if (QAction* action = window.menuItem(name))
            shown = action->text();
        else if (name == "OpenDialog1")
            shown = window.openDialogFilter();
        else
            shown = headerText(window, name.back().digitValue());
        EXPECT_EQ(shown, caption.german) << name.toStdString();
    }
    EXPECT_EQ(window.statusBar1()->panelText(MainStatusBar::FilePanel), "0 Datei(en) in der Liste");
    // The window's names read the same in both languages.
    EXPECT_EQ(window.windowTitle(), "Brimvale Parcelon 1.4");

    // Choosing the active language again stores it again and changes nothing else.
    store().Push("Language", "");
    // The store was emptied just before, so the Pop below shows that switching again wrote the
    // value anew.
    window.switchToGerman();
    EXPECT_EQ(store().Pop("Language"), "2");
    EXPECT_EQ(window.toolButton("ToolButton4")->text(), QString::fromUtf8("Hinzufügen"));

    window.switchToEnglish();
    EXPECT_EQ(store().Pop("Language"), "1");
    EXPECT_EQ(withoutMnemonic(window.menuItem("Dateihinzufgen1")->text()), "Add File");
}

TEST_F(WindowLanguage, SwitchRefusedWhileFilesAreListed) {
    const struct {
        const char* stored;
        bool toGerman;
        const char* refusal;
        const char* addCaption;
    } cases[] = {
        {"2", false, "You cannot change the language while there are files in the list!", "Hinzufügen"},
        {"1", true, "Sie können die Sprache nicht ändern, solange Dateien in der Liste sind!", "\u00A0"},
    };
    // The German add caption starts with its word, while the English one starts with a no-break
    // space, so the check on the caption's start shows which language stayed active.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store().Push("Language", c.stored);
        MainWindow& window = openWindow();
        setList(1, 0);
        const Language before = window.language();
        const QString captionBefore = window.toolButton("ToolButton4")->text();
        // A click has already toggled the chosen item when the command runs.
        QAction* chosen = window.menuItem(c.toGerman ? "Deutsch1" : "English1");
        // The check marks examined below then show that the refused command restores the marks of
        // the unchanged language.
        chosen->setChecked(true);

        ScriptedMessages messages;
        messages.answer(MessageAnswer::Ok);
        window.runCommand(c.toGerman ? MainCommand::German : MainCommand::English);

        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(messages.shown()[0].caption, "Brimvale Parcelon");
        EXPECT_EQ(messages.shown()[0].flags, MbExclamationOk);
        EXPECT_EQ(window.language(), before);
        EXPECT_EQ(window.toolButton("ToolButton4")->text(), captionBefore);
        EXPECT_TRUE(captionBefore.startsWith(QString::fromUtf8(c.addCaption)));
        EXPECT_EQ(window.menuItem("Deutsch1")->isChecked(), before == Language::German);
        EXPECT_EQ(window.menuItem("English1")->isChecked(), before == Language::English);
        // A refused switch stores nothing, so the value pushed before opening is still there.
        EXPECT_EQ(store().Pop("Language"), c.stored);
    }
}

TEST(CountText, NamesSelectedFilesBeforeListedFilesInBothLanguages) {
    const struct {
        int items;
        int selected;
        Language language;
        const char* text;
    } cases[] = {
        {0, 0, Language::German, "0 Datei(en) in der Liste"}, {0, 0, Language::English, "0 File(s) in list"},
        {5, 3, Language::English, "3 File(s) selected"},      {5, 1, Language::German, "1 Datei(en) gewählt"},
        {12, 0, Language::English, "12 File(s) in list"},
    };
    // A nonzero selection takes precedence: 5 items with 3 selected shows 3 selected, and only
    // with nothing selected is the listed count shown.
    for (const auto& c : cases)
        EXPECT_EQ(IdleCountText(c.items, c.selected, c.language), QString::fromUtf8(c.text)) << c.text;
}
