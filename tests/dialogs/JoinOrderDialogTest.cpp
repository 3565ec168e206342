/*
 * Checks the dialog that orders the parts to join. The fixture loads four paths and shows the
 * dialog, and its helpers find controls by name, select rows, read the order on screen and set the
 * rename option. Tests click the up and down buttons SB1 and SB2, proceed with SpeedButton3 or
 * leave another way, then compare PartList, Cancelled, which buttons are enabled, the name field's
 * state, the captions and the note on left-out parts. Proceeding writes the shown order back to
 * PartList, while cancel, close and reject leave it as loaded.
 */
#include "dialogs/JoinOrderDialog.h"

#include "DialogChildrenAndCaptions.h"
#include "dialogs/JoinOrderDialogTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Four paths in a known order; each reordering is compared against this list.
const QStringList Parts = {"/p/a", "/p/b", "/p/c", "/p/d"};

class JoinOrderDialogTest : public testing::Test {
protected:
    // Every test body starts with this list loaded and the dialog visible.
    JoinOrderDialogTest() {
        dialog.setPartList(Parts);
        dialog.show();
    }

    // Goes through childOf, so a missing control records a failure and yields null.
    template <typename T>
    T* child(const char* name) {
        return childOf<T>(dialog, name);
    }

    QListWidget* list() { return child<QListWidget>("ListBox1"); }
    QToolButton* button(const char* name) { return child<QToolButton>(name); }

    // The selection is cleared first, so only the given rows end up selected.
    void select(std::initializer_list<int> rows) {
        list()->clearSelection();
        for (int row : rows)
            list()->item(row)->setSelected(true);
    }

    // Reads the item texts from top to bottom; they are the full paths as loaded.
    QStringList shownOrder() {
        QStringList order;
        for (int row = 0; row < list()->count(); ++row)
            order.append(list()->item(row)->text());
        return order;
    }

    // Ticks or clears the box before setting the name, so the proceed check sees both.
    void setRename(bool ticked, const QString& name) {
        child<QCheckBox>("CheckBox1")->setChecked(ticked);
        dialog.setNameText(name);
    }

    JoinOrderDialog dialog;
};

// The rows to select and whether up and down should then be enabled.
struct MoveButtonCase {
    std::vector<int> selected;
    bool upEnabled;
    bool downEnabled;
};
} // namespace

// Up is offered unless the selection holds the first row, and down unless it holds the last; an
// empty selection offers neither, and rows 0 and 3 together block both.
TEST_F(JoinOrderDialogTest, MoveButtonsFollowTheSelection) {
    const MoveButtonCase cases[] = {
        {{}, false, false}, {{0}, false, true}, {{3}, true, false}, {{1, 2}, true, true}, {{0, 3}, false, false},
    };
    for (const MoveButtonCase& c : cases) {
        list()->clearSelection();
        for (int row : c.selected)
            list()->item(row)->setSelected(true);
        EXPECT_EQ(button("SB1")->isEnabled(), c.upEnabled) << c.selected.size();
        EXPECT_EQ(button("SB2")->isEnabled(), c.downEnabled) << c.selected.size();
    }
}

// Moving rows 1 and 2 up turns a,b,c,d into b,c,a,d. Both rows stay selected at their new places,
// 0 and 1, so moving down restores the original order and selection.
TEST_F(JoinOrderDialogTest, MovingKeepsTheRunSelectedInTheList) {
    select({1, 2});
    button("SB1")->click();
    EXPECT_EQ(shownOrder(), (QStringList{"/p/b", "/p/c", "/p/a", "/p/d"}));
    EXPECT_EQ(list()->selectedItems().size(), 2);
    EXPECT_TRUE(list()->item(0)->isSelected());
    EXPECT_TRUE(list()->item(1)->isSelected());
    // The run now sits at the top: up is no longer offered, down brings it back.
    EXPECT_FALSE(button("SB1")->isEnabled());
    button("SB2")->click();
    EXPECT_EQ(shownOrder(), Parts);
    EXPECT_TRUE(list()->item(1)->isSelected() && list()->item(2)->isSelected());
}

// Cases run one after another on the same dialog. Without rename any name passes. With rename the
// name needs a visible character: empty and whitespace-only names disable proceed, and "  x "
// enables it.
TEST_F(JoinOrderDialogTest, ProceedNeedsAVisibleNameOnlyWhenRenaming) {
    const struct {
        bool rename;
        const char16_t* name;
        bool enabled;
    } cases[] = {
        {false, u"", true},
        {true, u"", false},
        {true, u" \t \n", false},
        {true, u"  x ", true},
    };
    for (const auto& c : cases) {
        setRename(c.rename, QString::fromUtf16(c.name));
        EXPECT_EQ(button("SpeedButton3")->isEnabled(), c.enabled)
            << c.rename << " '" << QString::fromUtf16(c.name).toStdString() << "'";
    }
}

// The read-only name field is painted in the Button colour; rename makes it editable in the Base
// colour, and unticking restores both.
TEST_F(JoinOrderDialogTest, RenameMakesTheNameEditableInTheWindowColour) {
    auto* name = child<QLineEdit>("Edit1");
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(name->palette().color(QPalette::Base), dialog.palette().color(QPalette::Button));
    child<QCheckBox>("CheckBox1")->setChecked(true);
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_EQ(name->palette().color(QPalette::Base), dialog.palette().color(QPalette::Base));
    child<QCheckBox>("CheckBox1")->setChecked(false);
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(name->palette().color(QPalette::Base), dialog.palette().color(QPalette::Button));
}

// Moving d up gives a,b,d,c, and proceed writes it. A later showing loads that written order, so
// proceeding with no move keeps it.
TEST_F(JoinOrderDialogTest, ProceedWritesTheShownOrderBack) {
    select({3});
    button("SB1")->click();
    button("SpeedButton3")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Cancelled());
    EXPECT_EQ(dialog.PartList(), (QStringList{"/p/a", "/p/b", "/p/d", "/p/c"}));

    dialog.show();
    button("SpeedButton3")->click();
    EXPECT_EQ(dialog.PartList(), (QStringList{"/p/a", "/p/b", "/p/d", "/p/c"}));
}

// The shown dialog is rejected so exec starts a new showing with the new list. The zero-delay
// singleShot runs inside exec's event loop, so the lambda acts on the modal showing, and its
// proceed click makes exec return Accepted.
TEST_F(JoinOrderDialogTest, AModalShowingLoadsTheListAndReportsProceed) {
    dialog.reject();
    dialog.setPartList({"/r/1", "/r/2"});
    QTimer::singleShot(0, &dialog, [this] {
        EXPECT_EQ(shownOrder(), (QStringList{"/r/1", "/r/2"}));
        select({1});
        button("SB1")->click();
        button("SpeedButton3")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(dialog.Cancelled());
    EXPECT_EQ(dialog.PartList(), (QStringList{"/r/2", "/r/1"}));
}

TEST_F(JoinOrderDialogTest, EveryOtherWayOutLeavesThePartListUntouched) {
    // Each closer ends a showing in which row 2 was moved up; PartList must still equal Parts.
    // Because each showing reloads from PartList, the earlier moves do not carry into the next
    // round.
    const std::function<void(JoinOrderDialog&)> closers[] = {
        [](JoinOrderDialog& d) { d.findChild<QToolButton*>("SpeedButton4")->click(); },
        [](JoinOrderDialog& d) { d.close(); },
        [](JoinOrderDialog& d) { d.reject(); },
    };
    for (const auto& closeDialog : closers) {
        dialog.show();
        select({2});
        button("SB1")->click();
        closeDialog(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Cancelled());
        EXPECT_EQ(dialog.PartList(), Parts);
    }
}

// Rename and the typed name survive a cancel, while the list is reloaded from the new PartList.
// The new showing also starts with Cancelled false.
TEST_F(JoinOrderDialogTest, NameAndRenameKeptListReloaded) {
    setRename(true, "joined.bin");
    child<QLineEdit>("Edit1")->setText("mine.bin");
    dialog.reject();

    dialog.setPartList({"/q/x", "/q/y"});
    dialog.show();
    EXPECT_FALSE(dialog.Cancelled());
    EXPECT_EQ(shownOrder(), (QStringList{"/q/x", "/q/y"}));
    EXPECT_TRUE(dialog.renameChecked());
    EXPECT_EQ(dialog.nameText(), "mine.bin");
    EXPECT_FALSE(child<QLineEdit>("Edit1")->isReadOnly());
}

// The three image labels hold a pixmap the size of the ":/band.png" resource while open; after
// reject the first has none.
TEST_F(JoinOrderDialogTest, TheImagesShowTheToolbarBandOnlyWhileOpen) {
    for (const char* image : {"Image2", "Image6", "Image10"}) {
        const QPixmap shown = child<QLabel>(image)->pixmap();
        EXPECT_EQ(shown.size(), QPixmap(":/band.png").size()) << image;
        EXPECT_FALSE(shown.isNull()) << image;
    }
    dialog.reject();
    EXPECT_TRUE(child<QLabel>("Image2")->pixmap().isNull());
}

// Each showing sets the captions again for the chosen language, and the rename box reads "Rename
// :" in both. The German checks afterwards look at texts inside the window title, a button and the
// intro label.
TEST_F(JoinOrderDialogTest, CaptionsFollowTheLanguageAtEachShowing) {
    for (Language language : {Language::German, Language::English}) {
        dialog.reject();
        dialog.setLanguage(language);
        dialog.show();
        expectCaptionsShown(dialog, JoinOrderCaptions, language);
        EXPECT_EQ(child<QCheckBox>("CheckBox1")->text(), "Rename :");
    }
    dialog.reject();
    dialog.setLanguage(Language::German);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Reihenfolge festlegen");
    EXPECT_EQ(button("SB1")->text(), "nach &open");
    const QString intro = child<QLabel>("Label1")->text();
    EXPECT_TRUE(intro.contains("''IMMER Anzeigen''"));
    EXPECT_TRUE(intro.endsWith(u"Änderungen vor"));
}

// Enter proceeds from the list and the name field, as the default button; on a focused button it
// presses that one (Cancel cancels).
TEST_F(JoinOrderDialogTest, EnterProceedsUnlessAButtonHasTheFocus) {
    // Enter on the list, the name field or the check box proceeds; on the focused cancel button it
    // cancels.
    const struct {
        const char* focus;
        bool proceeds;
    } cases[] = {{"ListBox1", true}, {"Edit1", true}, {"CheckBox1", true}, {"SpeedButton4", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        dialog.show();
        select({3});
        button("SB1")->click();
        QWidget* focused = child<QWidget>(c.focus);
        focused->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(focused, &enter);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Cancelled(), !c.proceeds);
        // A proceeding case writes a,b,d,c, the order after moving d up; a cancelled one keeps
        // Parts.
        EXPECT_EQ(dialog.PartList(), c.proceeds ? QStringList({"/p/a", "/p/b", "/p/d", "/p/c"}) : Parts);
        // Puts the list back, so the next case starts from Parts when the dialog is shown again.
        dialog.setPartList(Parts);
    }
}

// The name Tab reaches is one the user can type: without Rename the read-only field is passed by.
TEST_F(JoinOrderDialogTest, TabPassesTheNameWhileItCannotBeChanged) {
    // Masking with TabFocus tests only whether Tab may reach the field; its other focus bits do
    // not affect the result.
    auto* name = child<QLineEdit>("Edit1");
    EXPECT_EQ(name->focusPolicy() & Qt::TabFocus, 0);
    child<QCheckBox>("CheckBox1")->setChecked(true);
    EXPECT_NE(name->focusPolicy() & Qt::TabFocus, 0);
    child<QCheckBox>("CheckBox1")->setChecked(false);
    EXPECT_EQ(name->focusPolicy() & Qt::TabFocus, 0);
}

// Parts the checksum file does not name are said beneath the list, for that showing only.
TEST_F(JoinOrderDialogTest, TheLeftOutPartsAreNamedBeneathTheList) {
    // The dialog is rejected first, so the new list and the left-out parts take effect at the next
    // showing.
    dialog.reject();
    auto* note = child<QLabel>("Label3");
    dialog.setPartList({"/p/movie.avi.001", "/p/movie.avi.002"});
    dialog.setLeftOutParts({"movie.avi.009", "movie.avi.010"}, "movie.avi.md5");
    for (const Language language : {Language::English, Language::German}) {
        dialog.setLanguage(language);
        dialog.show();
        EXPECT_TRUE(note->isVisible());
        // As it reads: the word joiners that keep the names whole are not seen.
        EXPECT_EQ(note->text().remove(QChar(0x2060)),
                  language == Language::English
                      ? "Not in the list, as the checksum file movie.avi.md5 does not name them: movie.avi.009, "
                        "movie.avi.010"
                      : "Nicht in der Liste, da die Prüfsummendatei movie.avi.md5 sie nicht nennt: movie.avi.009, "
                        "movie.avi.010");
        dialog.reject();
    }
    // A new list with no left-out parts set hides the note, so the note lasts for one showing.
    dialog.setPartList(Parts);
    dialog.show();
    EXPECT_FALSE(note->isVisible());
}
