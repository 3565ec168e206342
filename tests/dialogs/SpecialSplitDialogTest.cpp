/*
 * Drives the special split dialog through its child widgets, found by object name. The tests check
 * the entries it keeps, which buttons are enabled, focus, captions and the messages it raises.
 * ScriptedMessages records each message box and is given an Ok answer before any action expected
 * to raise one. The fixture shows the dialog with size 1000 when it is built; tests that need a
 * fresh showing call reject and show again, which keeps the entries unless the list is cleared.
 */
#include "dialogs/SpecialSplitDialog.h"

#include "DialogChildrenAndCaptions.h"
#include "dialogs/SpecialSplitDialogTexts.h"
#include "support/ScriptedMessages.h"
#include "texts/ProgramIdentity.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Message numbers count from 1 into SpecialSplitMessages. In these tests 1 is an empty name, 2 a
// bad position, 4 a position past the end, 5 positions out of order and 6 a name with a folder
// part.
QString message(int number, Language language) {
    return SpecialSplitMessages[number - 1].in(language);
}

class SpecialSplitDialogTest : public testing::Test {
protected:
    SpecialSplitDialogTest() { showWithSize("1000"); }

    void showWithSize(const QString& size) {
        dialog.setOriginalSize(size);
        dialog.show();
    }

    // Looks up a child by object name; the wrappers below give the edits, list and buttons
    // readable names.
    template <typename T>
    T* child(const char* name) {
        return childOf<T>(dialog, name);
    }

    QLineEdit* position() { return child<QLineEdit>("Edit2"); }
    QLineEdit* name() { return child<QLineEdit>("Edit3"); }
    QTreeWidget* list() { return child<QTreeWidget>("ListView1"); }
    QToolButton* button(const char* buttonName) { return child<QToolButton>(buttonName); }

    // Fills both fields and clicks SpeedButton1, the Add button, as a user would, so validation
    // and messages run.
    void add(const QString& positionText, const QString& nameText) {
        position()->setText(positionText);
        name()->setText(nameText);
        button("SpeedButton1")->click();
    }

    // Names each part after its position, so 300 becomes part300 and entries stay traceable after
    // they are moved.
    void addAll(std::initializer_list<const char*> positions) {
        for (const char* p : positions)
            add(QString::fromLatin1(p), QStringLiteral("part") + QString::fromLatin1(p));
    }

    void select(int row) { list()->setCurrentItem(list()->topLevelItem(row)); }

    // Reads the dialog's stored entries rather than the tree items.
    QStringList shownPositions() {
        QStringList positions;
        for (const SpecialSplitEntry& entry : dialog.entries())
            positions.append(entry.position);
        return positions;
    }

    // Sends the key straight to the widget, whatever has focus, so the test chooses which field
    // receives Return.
    static void pressEnter(QWidget* target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // By member order, this is built before the dialog and destroyed after it.
    ScriptedMessages messages;
    SpecialSplitDialog dialog;
};
} // namespace

TEST_F(SpecialSplitDialogTest, AddNeedsPositionAndName) {
    const struct {
        const char16_t* position;
        const char16_t* name;
        Language language;
        int message; // 0: added
    } cases[] = {
        {u"999", u"last.bin", Language::English, 0}, {u"00100", u" spaced name ", Language::German, 0},
        {u"0", u"x", Language::English, 0},          {u"1000", u"a", Language::English, 2},
        {u"-5", u"a", Language::German, 2},          {u"", u"a", Language::English, 2},
        {u"12a", u"a", Language::English, 2},        {u"99999999999999999999", u"a", Language::German, 2},
        {u" 5", u"a", Language::English, 2},         {u"5", u"", Language::German, 1},
        {u"5", u"   ", Language::English, 1},        {u"", u"", Language::English, 2},
        {u"5", u"../x", Language::English, 6},       {u"5", u"sub/x", Language::German, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.position).toStdString() + " / " + QString::fromUtf16(c.name).toStdString());
        // Each case starts from a hidden, emptied and freshly shown dialog in the case's language,
        // so the entry count starts at zero and messages come in that language.
        dialog.reject();
        list()->clear();
        dialog.setLanguage(c.language);
        dialog.show();
        // An Ok answer is scripted only for cases expected to fail, since only they raise a
        // message.
        if (c.message)
            messages.answer(MessageAnswer::Ok);
        const size_t shownBefore = messages.shown().size();
        add(QString::fromUtf16(c.position), QString::fromUtf16(c.name));
        // Accepted input is stored exactly as typed, with leading zeros and blanks in the name,
        // and both fields are cleared. Rejected input stays in the fields for correction. A
        // 20-digit position and one with a leading blank are rejected like non-numbers, and with
        // both fields empty the position complaint wins.
        if (c.message == 0) {
            ASSERT_EQ(dialog.entries().size(), 1);
            EXPECT_EQ(dialog.entries()[0],
                      (SpecialSplitEntry{QString::fromUtf16(c.position), QString::fromUtf16(c.name)}));
            EXPECT_TRUE(position()->text().isEmpty());
            EXPECT_TRUE(name()->text().isEmpty());
            EXPECT_EQ(messages.shown().size(), shownBefore);
        } else {
            EXPECT_TRUE(dialog.entries().isEmpty());
            EXPECT_EQ(position()->text(), QString::fromUtf16(c.position));
            EXPECT_EQ(name()->text(), QString::fromUtf16(c.name));
            ASSERT_EQ(messages.shown().size(), shownBefore + 1);
            EXPECT_EQ(messages.shown().back().text, message(c.message, c.language));
            EXPECT_EQ(messages.shown().back().caption, ProgramIdentity::MessageTitle);
            EXPECT_EQ(messages.shown().back().flags, MbExclamationOk);
        }
        // Focus returns to the position field whether the add succeeded or failed.
        EXPECT_EQ(dialog.focusWidget(), position());
    }
}

TEST_F(SpecialSplitDialogTest, EnterMovesToNameThenAdds) {
    position()->setText("250");
    position()->setFocus();
    // Return in the position field moves on to the name instead of triggering a default button
    // that would close the dialog.
    pressEnter(position());
    EXPECT_EQ(dialog.focusWidget(), name());
    EXPECT_TRUE(dialog.isVisible());

    name()->setText("b.bin");
    pressEnter(name());
    EXPECT_EQ(dialog.entries(), (QList<SpecialSplitEntry>{{"250", "b.bin"}}));
    EXPECT_EQ(dialog.focusWidget(), position());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SpecialSplitDialogTest, ButtonsFollowTheEntriesAndTheSelection) {
    // Reads Delete, Up, Down and Proceed, in that order, as 1s and 0s. Proceed needs only entries,
    // Delete needs a selection, Up is off on the first row and Down on the last.
    const auto states = [this] {
        std::string s;
        for (const char* b : {"SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"})
            s += button(b)->isEnabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(states(), "0000");
    addAll({"0", "10", "20"});
    EXPECT_EQ(states(), "0001");
    select(0);
    EXPECT_EQ(states(), "1011");
    select(1);
    EXPECT_EQ(states(), "1111");
    select(2);
    EXPECT_EQ(states(), "1101");
}

TEST_F(SpecialSplitDialogTest, UpDownExchangeEntries) {
    addAll({"0", "500", "300"});
    select(2);
    // SpeedButton3 moves the selected entry up with its name, and the selection follows it;
    // SpeedButton4 moves it back down.
    button("SpeedButton3")->click();
    EXPECT_EQ(shownPositions(), (QStringList{"0", "300", "500"}));
    EXPECT_EQ(dialog.entries()[1].name, "part300");
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->selectedItems().value(0)), 1);
    button("SpeedButton4")->click();
    EXPECT_EQ(shownPositions(), (QStringList{"0", "500", "300"}));
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->selectedItems().value(0)), 2);
}

TEST_F(SpecialSplitDialogTest, DeletePutsTheValuesBackForCorrection) {
    addAll({"0", "400"});
    button("SpeedButton2")->click(); // nothing selected: nothing happens
    EXPECT_EQ(dialog.entries().size(), 2);
    select(1);
    // Deleting copies the removed entry's position and name back into the fields.
    button("SpeedButton2")->click();
    EXPECT_EQ(shownPositions(), (QStringList{"0"}));
    EXPECT_EQ(position()->text(), "400");
    EXPECT_EQ(name()->text(), "part400");

    // The entry that moves into the gap is not taken in hand: another Delete does nothing.
    addAll({"500", "600"});
    select(1);
    // After a delete nothing is selected, so Delete becomes disabled and the entry that slid into
    // row 1, 600, survives the second click.
    button("SpeedButton2")->click();
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_FALSE(button("SpeedButton2")->isEnabled());
    button("SpeedButton2")->click();
    EXPECT_EQ(shownPositions(), (QStringList{"0", "600"}));
    EXPECT_EQ(position()->text(), "500");
}

TEST_F(SpecialSplitDialogTest, KeptEntriesCheckedAgainstNewFile) {
    // Entries added under size 1000 are kept when the dialog reopens with size 50; in either mode
    // Proceed raises message 4 and stays open.
    addAll({"100", "500"});
    for (const bool fromPreviousEnd : {false, true}) {
        SCOPED_TRACE(fromPreviousEnd);
        dialog.reject();
        showWithSize("50");
        child<QRadioButton>(fromPreviousEnd ? "RadioButton2" : "RadioButton1")->setChecked(true);
        messages.answer(MessageAnswer::Ok);
        button("SpeedButton5")->click();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().back().text, message(4, Language::English));
    }
}

TEST_F(SpecialSplitDialogTest, ProceedChecksTheEntriesOfTheChosenMode) {
    const struct {
        std::initializer_list<const char*> positions;
        bool fromPreviousEnd;
        int message; // 0: closes
    } cases[] = {
        {{"0", "500", "300"}, false, 5},
        {{"0", "300", "500"}, false, 0},
        {{"0", "400", "700"}, true, 4},
        {{"0", "400", "599"}, true, 0},
        // the same entries pass one mode and fail the other
        {{"0", "500", "600"}, false, 0},
        {{"0", "500", "600"}, true, 4},
        {{"10", "5"}, true, 0},
        {{"10", "5"}, false, 5},
    };
    // Each case clears the list, adds entries and picks a mode. Proceed must then either close
    // with no message and report that mode, or stay open with one message. 0, 500, 600 rise but
    // sum to 1100, and 10, 5 sum to 15 but fall, so each passes only one mode.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(*c.positions.begin()) + (c.fromPreviousEnd ? " previous end" : " file start"));
        dialog.reject();
        list()->clear();
        dialog.show();
        addAll(c.positions);
        child<QRadioButton>(c.fromPreviousEnd ? "RadioButton2" : "RadioButton1")->setChecked(true);
        if (c.message)
            messages.answer(MessageAnswer::Ok);
        const size_t shownBefore = messages.shown().size();
        button("SpeedButton5")->click();
        EXPECT_EQ(dialog.isVisible(), c.message != 0);
        // Cancelled stays false after Proceed whether or not the dialog closed.
        EXPECT_FALSE(dialog.Cancelled());
        if (c.message) {
            ASSERT_EQ(messages.shown().size(), shownBefore + 1);
            EXPECT_EQ(messages.shown().back().text, message(c.message, Language::English));
        } else {
            EXPECT_EQ(messages.shown().size(), shownBefore);
            EXPECT_EQ(dialog.counting(), c.fromPreviousEnd ? SpecialSplitCounting::FromPreviousPartEnd
                                                           : SpecialSplitCounting::FromFileStart);
        }
    }
}

TEST_F(SpecialSplitDialogTest, MovingStrayPositionUpCloses) {
    addAll({"0", "500", "300"});
    messages.answer(MessageAnswer::Ok);
    button("SpeedButton5")->click();
    ASSERT_TRUE(dialog.isVisible());
    select(2);
    // Moving 300 above 500 makes the list ascend, so the second Proceed closes without a further
    // message.
    button("SpeedButton3")->click();
    button("SpeedButton5")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Cancelled());
    EXPECT_EQ(shownPositions(), (QStringList{"0", "300", "500"}));
}

TEST_F(SpecialSplitDialogTest, UnknownSizeKeepsDialogOpen) {
    dialog.reject();
    showWithSize("1000");
    addAll({"0", "10"});
    child<QRadioButton>("RadioButton2")->setChecked(true);
    dialog.reject();
    showWithSize("");
    // With an empty size Proceed neither closes nor raises any message, unlike the other failures.
    button("SpeedButton5")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SpecialSplitDialogTest, CancelKeepsEntriesEmptiesFields) {
    addAll({"0", "100"});
    child<QRadioButton>("RadioButton2")->setChecked(true);
    position()->setText("7");
    name()->setText("half typed");
    // The Cancel button and the close box must each hide the dialog and set Cancelled. The next
    // showing clears Cancelled and both input fields and shows the new size in Edit1. It keeps the
    // entries and the chosen counting mode.
    for (const bool viaCloseBox : {false, true}) {
        if (viaCloseBox)
            dialog.close();
        else
            button("SpeedButton6")->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Cancelled());

        showWithSize("2048");
        EXPECT_FALSE(dialog.Cancelled());
        EXPECT_EQ(child<QLineEdit>("Edit1")->text(), "2048");
        EXPECT_TRUE(position()->text().isEmpty());
        EXPECT_TRUE(name()->text().isEmpty());
        EXPECT_EQ(shownPositions(), (QStringList{"0", "100"}));
        EXPECT_EQ(dialog.counting(), SpecialSplitCounting::FromPreviousPartEnd);
    }
}

TEST_F(SpecialSplitDialogTest, CaptionsFollowTheLanguageAtEachShowing) {
    // Captions are set at each showing, so changing the language between showings must change
    // every caption and both column headers.
    for (Language language : {Language::German, Language::English}) {
        dialog.reject();
        dialog.setLanguage(language);
        dialog.show();
        expectCaptionsShown(dialog, SpecialSplitCaptions, language);
        EXPECT_EQ(list()->headerItem()->text(0), SpecialSplitColumnCaptions[0].in(language));
        EXPECT_EQ(list()->headerItem()->text(1), SpecialSplitColumnCaptions[1].in(language));
    }
    // Trailing blanks and the no-break space are part of the texts.
    EXPECT_EQ(button("SpeedButton1")->text(), "&Add          ");
    // Delete keeps Alt+D; Down takes Alt+O.
    EXPECT_EQ(button("SpeedButton2")->text(), "&Delete      ");
    EXPECT_EQ(button("SpeedButton4")->text(), "D&own        ");
    EXPECT_TRUE(child<QLabel>("Label3")->text().endsWith(QStringLiteral("from\u00a0:")));
    // A German showing after the English checks confirms that the padded button text and the
    // window title follow the language too.
    dialog.reject();
    dialog.setLanguage(Language::German);
    dialog.show();
    EXPECT_EQ(button("SpeedButton1")->text(), QStringLiteral("&Hinzufügen  "));
    EXPECT_EQ(dialog.windowTitle(), "Spezialtrennung");
}

// The dialog opens with the position field focused, so typed digits land there; Tab passes the
// read-only size by.
TEST_F(SpecialSplitDialogTest, OpensAtThePositionFieldAndTabPassesTheSize) {
    // The second showing comes after focus was moved to the name field, so focus must be reset at
    // each showing rather than remembered; Edit1 must lack Tab focus both times.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        EXPECT_EQ(dialog.focusWidget(), position());
        EXPECT_EQ(child<QLineEdit>("Edit1")->focusPolicy() & Qt::TabFocus, 0);
        name()->setFocus();
        dialog.reject();
        showWithSize("2000");
    }
}
