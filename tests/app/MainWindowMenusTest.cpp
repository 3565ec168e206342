/*
 * Checks the main window's menus, popup menu and toolbar through MainWindowFixture. Each test
 * either opens the window with openWindow() or builds one of its own, finds actions, menus and
 * buttons by object name, and triggers them or runs MainCommand values. Effects are read back from
 * the actions' checked state, the window's view settings and list view, and the values the window
 * writes to store(), which tests read with Pop. One test pushes stored values before building a
 * fresh MainWindow, so its first show has something to restore. The pictures test checks
 * MainPictures on its own, without a window.
 */
#include "MainWindowFixture.h"

#include "app/frame/MainPictures.h"
#include "app/list/ListViewSettings.h"

#include <QAction>
#include <QListView>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using MainMenusAndToolbar = MainWindowFixture;

// The table gives the shortcut and icon each item must carry. Names sharing a stem with suffixes 1
// and 2 are expected to match, so a twin that lost its shortcut or image fails under its own name.
TEST_F(MainMenusAndToolbar, PopupTwinsCarryShortcutsAndImages) {
    MainWindow& window = openWindow();
    const struct {
        const char* name;
        QKeySequence shortcut;
        bool image;
    } items[] = {
        {"Splitten1", QKeySequence("Ctrl+S"), true},
        {"Splitten2", QKeySequence("Ctrl+S"), true},
        {"Zusammenfhren1", QKeySequence("Ctrl+M"), true},
        {"Zusammenfhren2", QKeySequence("Ctrl+M"), true},
        {"Beenden1", QKeySequence("Ctrl+Q"), true},
        {"Dateihinzufgen1", QKeySequence("Ctrl+H"), true},
        {"Dateihinzufgen2", QKeySequence("Ctrl+H"), true},
        {"AusZwischenablage2", QKeySequence("Ctrl+V"), true},
        {"AusZwischenablage1", QKeySequence("Ctrl+V"), true},
        {"Dateilschen1", QKeySequence(Qt::Key_Delete), true},
        {"Dateilschen2", QKeySequence(Qt::Key_Delete), true},
        {"Alleauswhlen1", QKeySequence("Ctrl+A"), false},
        {"Alleauswhlen2", QKeySequence("Ctrl+A"), false},
        {"Spezial1", QKeySequence(), false},
        {"Einstellungen2", QKeySequence(), false},
        {"GroeSymbole2", QKeySequence(), true},
        {"Absteigend2", QKeySequence(), true},
        {"English1", QKeySequence(), true},
        {"berBrimvaleParcelon1", QKeySequence(), true},
    };
    // ASSERT_NE ends the test at the first missing action, so the lines below never dereference
    // null; the streamed name labels each failure.
    for (const auto& item : items) {
        const QAction* action = window.menuItem(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
        // The icon check runs both ways: Alleauswhlen1 and 2, Spezial1 and Einstellungen2 fail if
        // they carry an icon, just as the others fail without one.
        EXPECT_EQ(!action->icon().isNull(), item.image) << item.name;
    }
    for (const char* separator :
         {"N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "N10", "N11", "N12", "N13", "N14", "N16"})
        EXPECT_TRUE(window.menuItem(separator)->isSeparator()) << separator;
    // Ties each sort submenu to its host: the popup's Sortieren2 sits under PopupMenu1, and the
    // menu bar's Sortieren1 sits under Ansicht1.
    EXPECT_EQ(window.menu("Sortieren2")->parent(), window.menu("PopupMenu1"));
    EXPECT_EQ(window.menu("Sortieren1")->parent(), window.menu("Ansicht1"));
}

// Six buttons must each show a non-null image and a non-empty caption, with the text under the
// icon, at exactly 70 by 52. ToolButton7 and CoolBar1 only have to exist as QWidget children.
TEST_F(MainMenusAndToolbar, ToolbarPictureAboveCaption) {
    MainWindow& window = openWindow();
    for (const char* name :
         {"ToolButton4", "ToolButton1", "ToolButton2", "ToolButton6", "ToolButton3", "ToolButton5"}) {
        const QToolButton* button = window.toolButton(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_FALSE(button->text().isEmpty()) << name;
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << name;
        EXPECT_EQ(button->size(), QSize(70, 52)) << name;
    }
    EXPECT_NE(window.findChild<QWidget*>("ToolButton7"), nullptr);
    EXPECT_NE(window.findChild<QWidget*>("CoolBar1"), nullptr);
}

// View styles and sort direction are exclusive groups that span both menus. Each choice is written
// to the store as a numeric string.
TEST_F(MainMenusAndToolbar, ViewItemsRadioDirectionTicked) {
    MainWindow& window = openWindow();
    // Triggering the menu bar item must also tick its popup twin Liste2, untick both Details items
    // and store View as 2.
    window.menuItem("Liste1")->trigger();
    EXPECT_TRUE(window.menuItem("Liste1")->isChecked());
    EXPECT_TRUE(window.menuItem("Liste2")->isChecked());
    EXPECT_FALSE(window.menuItem("Details1")->isChecked());
    EXPECT_FALSE(window.menuItem("Details2")->isChecked());
    EXPECT_EQ(store().Pop("View"), "2");

    // Choosing "Absteigend" in the popup ticks it in both menus.
    window.menuItem("Absteigend2")->trigger();
    EXPECT_TRUE(window.menuItem("Absteigend1")->isChecked());
    EXPECT_FALSE(window.menuItem("Aufsteigend1")->isChecked());
    EXPECT_FALSE(window.menuItem("Aufsteigend2")->isChecked());
    EXPECT_EQ(store().Pop("SearchMode"), "2");
    // A click on the ticked item leaves it ticked.
    window.menuItem("Absteigend1")->trigger();
    EXPECT_TRUE(window.menuItem("Absteigend1")->isChecked());

    // Choosing the sort key from the popup must also tick its menu bar twin. Size is stored as
    // SortType 4, the same value that the restore test maps back to SortKey::Size.
    window.menuItem("NachGre2")->trigger();
    EXPECT_EQ(window.viewSettings().sortKey(), SortKey::Size);
    EXPECT_TRUE(window.menuItem("NachGre1")->isChecked());
    EXPECT_EQ(store().Pop("SortType"), "4");
}

// Each case stores View, SearchMode and SortType, then checks what a new window's first show
// restores. An empty, unknown or out-of-range View ("", "x", "4") gives Details1, while 0, 1 and 2
// give the large-icon, small-icon and list items. Only SearchMode 2 means descending; "", 0, 1 and
// 7 stay ascending. SortType 1 to 4 give Kennzeichen, Name, Folder and Size, and "" or 9 fall back
// to Date.
TEST_F(MainMenusAndToolbar, FirstShowRestoresViewDirectionAndSortKey) {
    const struct {
        const char* view;
        const char* searchMode;
        const char* sortType;
        const char* viewItem;
        bool ascending;
        SortKey sortKey;
    } cases[] = {
        {"", "", "", "Details1", true, SortKey::Date},
        {"1", "2", "1", "KleineSymbole1", false, SortKey::Kennzeichen},
        {"0", "1", "2", "GroeSymbole1", true, SortKey::Name},
        {"x", "7", "3", "Details1", true, SortKey::Folder},
        {"2", "0", "9", "Liste1", true, SortKey::Date},
        {"4", "1", "4", "Details1", true, SortKey::Size},
    };
    for (const auto& c : cases) {
        // Every row has a different sort type, so it labels the failing case.
        SCOPED_TRACE(c.sortType);
        store().Push("View", c.view);
        store().Push("SearchMode", c.searchMode);
        store().Push("SortType", c.sortType);
        // A new ProgramState and window per case, so the values pushed just above are read by this
        // window's first show.
        ProgramState state;
        MainWindow window(state);
        window.show();
        EXPECT_TRUE(window.menuItem(c.viewItem)->isChecked());
        EXPECT_EQ(window.menuItem("Aufsteigend1")->isChecked(), c.ascending);
        EXPECT_EQ(window.menuItem("Absteigend2")->isChecked(), !c.ascending);
        EXPECT_EQ(window.viewSettings().sortKey(), c.sortKey);
        // Whatever the direction, the header of the sorted column must carry a decoration icon for
        // the sort arrow.
        const QVariant arrow = window.fileList()->headerData(columnOf(c.sortKey), Qt::Horizontal, Qt::DecorationRole);
        EXPECT_FALSE(arrow.value<QIcon>().isNull());
        window.close();
    }
}

// Pins the picture counts the window relies on. Menu images 0 to 15 render, and 16 is past the
// end, so it gives a null icon. Six toolbar images render at exactly 32 by 32, the three lamps are
// 16 by 16 pixmaps, both sort arrows render, and the program icon offers six sizes.
TEST(MainPicturesTest, EveryPictureOfTheWindowIsThere) {
    for (int index = 0; index < 16; ++index)
        EXPECT_FALSE(MainPictures::menuImage(index).pixmap(16).isNull()) << index;
    EXPECT_TRUE(MainPictures::menuImage(16).isNull());
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(MainPictures::toolbarImage(index).pixmap(32).size(), QSize(32, 32)) << index;
    for (const QPixmap& lamp : {MainPictures::redLamp(), MainPictures::greenLamp(), MainPictures::greyLamp()})
        EXPECT_EQ(lamp.size(), QSize(16, 16));
    EXPECT_FALSE(MainPictures::sortArrow(true).pixmap(16).isNull());
    EXPECT_FALSE(MainPictures::sortArrow(false).pixmap(16).isNull());
    EXPECT_EQ(MainPictures::programIcon().availableSizes().size(), 6);
    EXPECT_FALSE(MainPictures::band().isNull());
}

// After setList(4, 2) the names view has two selected rows. The large-icon, small-icon and list
// styles all reuse that names view, each with its own mode and icon size, and each must keep both
// rows and store View 0, 1 or 2.
TEST_F(MainMenusAndToolbar, EveryViewStyleShowsTheSameSelection) {
    MainWindow& window = openWindow();
    setList(4, 2);
    const struct {
        MainCommand command;
        const char* storedView;
        QListView::ViewMode mode;
        int iconSize;
    } styles[] = {
        {MainCommand::ViewLargeIcons, "0", QListView::IconMode, 32},
        {MainCommand::ViewSmallIcons, "1", QListView::ListMode, 16},
        {MainCommand::ViewList, "2", QListView::ListMode, 16},
    };
    for (const auto& s : styles) {
        window.runCommand(s.command);
        EXPECT_EQ(window.listView()->currentView(), window.listView()->namesView());
        EXPECT_EQ(window.listView()->namesView()->viewMode(), s.mode);
        EXPECT_EQ(window.listView()->namesView()->iconSize(), QSize(s.iconSize, s.iconSize));
        EXPECT_EQ(window.listView()->namesView()->selectionModel()->selectedRows().size(), 2);
        EXPECT_EQ(store().Pop("View"), s.storedView);
    }
    // A third row is selected through the names view, so the switch to Details has three rows to
    // hand over to the report view, which stores View 3.
    window.listView()->namesView()->selectionModel()->select(window.fileList()->index(3, 0),
                                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.runCommand(MainCommand::ViewDetails);
    EXPECT_EQ(window.listView()->currentView(), window.listView()->reportView());
    EXPECT_EQ(window.listView()->reportView()->selectionModel()->selectedRows().size(), 3);
    EXPECT_EQ(store().Pop("View"), "3");
}

namespace {
// The mnemonic letter of a caption, lower case; empty without one.
QString mnemonicOf(const QString& caption) {
    // The loop stops at the last but one character, because a mnemonic ampersand needs a letter
    // after it. An empty or one-character caption gives empty.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == u'&' && caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        // A doubled ampersand is a literal one: the check above fails on its first half and this
        // skip passes its second. In "Save && &Quit" the pair is skipped and the result is q.
        if (caption[i] == u'&')
            ++i;
    }
    return {};
}

// Every item of `menu` and of its submenus has a mnemonic, none twice within one menu.
void expectMnemonics(const QMenu* menu, const QString& path) {
    // Maps each mnemonic letter to the path of the item that took it, so a clash message names
    // both items.
    QMap<QString, QString> taken;
    for (const QAction* item : menu->actions()) {
        // Separators and hidden items need no mnemonic and take no letter.
        if (item->isSeparator() || !item->isVisible())
            continue;
        const QString where = path + u'/' + withoutMnemonic(item->text());
        const QString key = mnemonicOf(item->text());
        EXPECT_FALSE(key.isEmpty()) << where.toStdString();
        EXPECT_FALSE(taken.contains(key))
            << where.toStdString() << " shares " << key.toStdString() << " with " << taken.value(key).toStdString();
        taken.insert(key, where);
        // The recursive call starts a fresh map, so a letter only has to be unique among the items
        // of one menu.
        if (item->menu())
            expectMnemonics(item->menu(), where);
    }
}
} // namespace

// Runs once per language, because switching language changes the captions and can bring new
// clashes. The menu bar titles share one map, and the popup is not on the menu bar, so it is
// checked on its own.
TEST_F(MainMenusAndToolbar, EveryMenuAndItemHasAMnemonicOfItsOwnInBothLanguages) {
    MainWindow& window = openWindow();
    for (const MainCommand language : {MainCommand::English, MainCommand::German}) {
        window.runCommand(language);
        SCOPED_TRACE(int(window.language()));
        QMap<QString, QString> taken;
        for (const QAction* top : window.menuBar()->actions()) {
            const QString key = mnemonicOf(top->text());
            EXPECT_FALSE(key.isEmpty()) << top->text().toStdString();
            EXPECT_FALSE(taken.contains(key)) << top->text().toStdString();
            taken.insert(key, top->text());
            expectMnemonics(top->menu(), withoutMnemonic(top->text()));
        }
        expectMnemonics(window.menu("PopupMenu1"), "popup");
    }
}

// A keyboard user reaches from the popup what only the menu bar offered: both languages, the
// website, feedback and About, each running its command.
TEST_F(MainMenusAndToolbar, ThePopupOffersLanguageAndHelpItems) {
    MainWindow& window = openWindow();
    QStringList popupCaptions;
    // Mnemonics are stripped so the plain English captions below match. Right after openWindow the
    // popup already shows English captions.
    for (const QAction* item : window.menu("PopupMenu1")->actions())
        popupCaptions.append(withoutMnemonic(item->text()));
    for (const char* caption : {"Deutsch", "English", "Go To Brimvale Website", "Feedback", "About Brimvale Parcelon"})
        EXPECT_TRUE(popupCaptions.contains(caption)) << caption;

    // Choosing Deutsch2 from the popup must switch the language and tick both Deutsch items while
    // unticking both English ones. English2 then switches back the same way.
    window.menuItem("Deutsch2")->trigger();
    EXPECT_EQ(window.language(), Language::German);
    for (const char* item : {"Deutsch1", "Deutsch2"})
        EXPECT_TRUE(window.menuItem(item)->isChecked()) << item;
    for (const char* item : {"English1", "English2"})
        EXPECT_FALSE(window.menuItem(item)->isChecked()) << item;
    window.menuItem("English2")->trigger();
    EXPECT_EQ(window.language(), Language::English);
    EXPECT_TRUE(window.menuItem("English1")->isChecked());
    EXPECT_FALSE(window.menuItem("Deutsch2")->isChecked());
}

// F10 opens the menu bar; Shift+F10 and the Menu key open the list's popup from any control of
// the window, not only from the list.
TEST_F(MainMenusAndToolbar, KeysOpenTheMenusWhereverTheFocusIs) {
    MainWindow& window = openWindow();
    // Adds one file so the list has an item to open the popup on.
    window.fileList()->AddFileToList(file("movie.avi", 10));
    window.show();
    window.activateWindow();
    // Key clicks only reach a focused widget once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMenu* popup = window.menu("PopupMenu1");
    const struct {
        const char* what;
        QKeyCombination key;
        QWidget* focus;
        QMenu* opened;
    } cases[] = {
        {"F10", QKeyCombination(Qt::Key_F10), window.listView()->currentView(), window.menu("Datei1")},
        {"Shift+F10 on the list", QKeyCombination(Qt::SHIFT, Qt::Key_F10), window.listView()->currentView(), popup},
        {"Shift+F10 on a button", QKeyCombination(Qt::SHIFT, Qt::Key_F10), window.toolButton("ToolButton3"), popup},
        {"Menu key on a button", QKeyCombination(Qt::Key_Menu), window.toolButton("ToolButton4"), popup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key.key(), c.key.keyboardModifiers());
        // The menus open through the event loop, so the test waits for them to show instead of
        // checking at once. Waiting for the close to hide the menu keeps the next case from seeing
        // this one still open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.opened->isVisible(); }));
        c.opened->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c.opened->isVisible(); }));
    }
    // While an operation runs the list and its popup are off.
    window.setBusy(true);
    QTest::keyClick(window.toolButton("ToolButton6"), Qt::Key_Menu);
    // Lets any pending popup request run before checking that none showed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());
    window.setBusy(false);
}
