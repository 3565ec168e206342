/*
 * Tests what a screen reader gets from the main window and its dialogs. One test walks the
 * accessibility tree of the window and of every dialog page, in both languages, and expects no
 * nameless control. The others check that the list views expose cells and headers as shown and
 * that the status bar reads its panels. They also check that controls the walk cannot reach are
 * named, pictures are marked decorative and only the focused tab reads as focused.
 */
#include "MainWindowFixture.h"
#include "app/ProgramDialogs.h"
#include "app/frame/MainStatusBar.h"
#include "components/enhancedform/TEnhancedFormProgram.h"
#include "support/QStringPrinter.h"

#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

namespace {

// Roles a screen reader user operates or reads values from; each needs a name to be told apart.
bool needsName(QAccessible::Role role) {
    // Any role left out here, such as a pane or a graphic, needs no name unless collectNameless
    // finds it focusable.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ProgressBar:
    case QAccessible::ColumnHeader:
    case QAccessible::Window:
    case QAccessible::Dialog:
        return true;
    default:
        return false;
    }
}

// A node with an object is shown by its objectName and class name; an objectless node, such as a
// cell or tab, by its parent's objectName; the role follows as its enum number.
QString describe(QAccessibleInterface* node) {
    const QObject* object = node->object();
    return QStringLiteral("%1 (role %2)")
        .arg(object ? object->objectName() + u' ' + QString::fromLatin1(object->metaObject()->className())
                    : QStringLiteral("child of ") + (node->parent() && node->parent()->object()
                                                         ? node->parent()->object()->objectName()
                                                         : QString()))
        .arg(int(node->role()));
}

// Every control below `node` that has no accessible name: each shown one that a screen reader user
// operates or reads, and every widget the focus can reach, shown or not (a screen reader lists a
// closed box's list too).
void collectNameless(QAccessibleInterface* node, QStringList& nameless, int depth = 0) {
    // The depth limit of 40 ends the walk on an unexpectedly deep or cyclic tree; a null child is
    // skipped.
    if (!node || depth > 40)
        return;
    const QAccessible::State state = node->state();
    // A focusable widget counts even when invisible, so controls in a closed box are checked; an
    // objectless node counts only through a listed role and only while visible.
    const bool focusableWidget = state.focusable && qobject_cast<const QWidget*>(node->object());
    const bool operated = (needsName(node->role()) && !state.invisible) || focusableWidget;
    // Trimmed, so a name made only of blanks counts as missing.
    if (operated && node->text(QAccessible::Name).trimmed().isEmpty())
        nameless.append(describe(node));
    const int children = node->childCount();
    for (int i = 0; i < children; ++i)
        collectNameless(node->child(i), nameless, depth + 1);
}

// An empty list means every control is named; comparing it with an empty QStringList prints each
// nameless one when the test fails.
QStringList namelessIn(QWidget* window) {
    QStringList nameless;
    collectNameless(QAccessible::queryAccessibleInterface(window), nameless);
    return nameless;
}

} // namespace

class AccessibleNames : public MainWindowFixture {};

TEST_F(AccessibleNames, EveryControlOfEveryWindowHasAName) {
    // The whole walk runs once per language so both languages' texts are checked; m_window.reset()
    // at the end drops the window before the next pass.
    for (const MainCommand language : {MainCommand::English, MainCommand::German}) {
        MainWindow& window = openWindow();
        window.createDialogs();
        attachProgramDecoration(&window, ProgramWindowKind::MainWindow);
        window.runCommand(language);
        window.fileList()->AddFileToList(file("movie.avi", 1000));
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(namelessIn(&window), QStringList()) << "main window";

        ProgramDialogs& dialogs = *window.dialogs();
        const std::pair<QDialog*, int> shown[] = {
            {&dialogs.settings, 0}, {&dialogs.destination, 0},  {&dialogs.joinOrder, 0},
            {&dialogs.about, 0},    {&dialogs.specialSplit, 0},
        };
        for (const auto& [dialog, unused] : shown) {
            dialog->show();
            QApplication::processEvents();
            // Every page of a dialog with tabs.
            const auto tabs = dialog->findChildren<QTabWidget*>();
            // Only the first tab widget is paged through; a dialog without tabs is walked once as
            // page 0.
            const int pages = tabs.isEmpty() ? 1 : tabs.front()->count();
            for (int page = 0; page < pages; ++page) {
                if (!tabs.isEmpty())
                    tabs.front()->setCurrentIndex(page);
                EXPECT_EQ(namelessIn(dialog), QStringList()) << dialog->objectName().toStdString() << " page " << page;
            }
            dialog->hide();
        }
        m_window.reset();
    }
}

TEST_F(AccessibleNames, TheListsRowsAndColumnsAreReadAsTheyAreShown) {
    MainWindow& window = openWindow();
    const QString path = file("movie.avi", 1234);
    window.fileList()->AddFileToList(path);
    window.show();
    QApplication::processEvents();

    QAccessibleInterface* report = QAccessible::queryAccessibleInterface(window.listView()->reportView());
    ASSERT_TRUE(report && report->tableInterface());
    QAccessibleTableInterface* table = report->tableInterface();
    // The one listed file gives exactly one row, and the accessible columns match the model's.
    ASSERT_EQ(table->rowCount(), 1);
    const QAbstractItemModel* model = window.listView()->model();
    ASSERT_EQ(table->columnCount(), model->columnCount());
    for (int column = 0; column < model->columnCount(); ++column) {
        SCOPED_TRACE(column);
        const QString shown = model->index(0, column).data(Qt::DisplayRole).toString();
        EXPECT_FALSE(shown.isEmpty());
        // Each cell reads its displayed text and each column its header, so a screen reader hears
        // what is shown.
        EXPECT_EQ(table->cellAt(0, column)->text(QAccessible::Name), shown);
        EXPECT_EQ(table->columnDescription(column), model->headerData(column, Qt::Horizontal).toString());
    }
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "movie.avi");

    // The other styles read the names.
    window.listView()->setStyle(FileListViews::Style::List);
    // After the switch to List style, the names view is checked for its single row and the file
    // name.
    QAccessibleInterface* names = QAccessible::queryAccessibleInterface(window.listView()->namesView());
    ASSERT_TRUE(names && names->tableInterface());
    ASSERT_EQ(names->tableInterface()->rowCount(), 1);
    EXPECT_EQ(names->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), "movie.avi");

    // The painted status panels are read as the status bar's name; the lit lamp says the state.
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(window.statusBar1());
    // The name joins the panels that have text with a comma and a blank: first only the count,
    // then the count and 42%.
    EXPECT_EQ(status->text(QAccessible::Name), "1 File(s) in list");
    window.statusBar1()->setPanelText(MainStatusBar::PercentPanel, QStringLiteral("42%"));
    EXPECT_EQ(status->text(QAccessible::Name), "1 File(s) in list, 42%");
    // The same interface then reads the new German count, so the name follows the panels rather
    // than being fixed once.
    window.fileList()->clearList();
    window.runCommand(MainCommand::German);
    EXPECT_EQ(status->text(QAccessible::Name), "0 Datei(en) in der Liste");
    EXPECT_EQ(window.statusBar1()->findChild<QWidget*>("Image1")->accessibleName(), "Bereit");
    EXPECT_EQ(window.statusBar1()->findChild<QWidget*>("Image2")->accessibleName(), "Arbeitet");
}

// What the walk cannot see while hidden or unnamed by design: the toolbar's extension button, the
// part count's arrows and the Add button are named (Add without the caption's padding); unlit
// lamps and decorative pictures are passed by as images not there to be read.
TEST_F(AccessibleNames, HiddenControlsAreNamedAndPicturesMarkedDecorative) {
    // Expected names per language for the Add button, the toolbar's extension button, the part
    // count's two arrows and the About dialog's close button.
    const struct {
        MainCommand language;
        QString add;
        QString more;
        QString up;
        QString down;
        QString close;
    } cases[] = {
        {MainCommand::English, "Add", "More buttons", "One more", "One less", "Close"},
        {MainCommand::German, "Hinzufügen", "Weitere Schaltflächen", "Eins mehr", "Eins weniger", "Schließen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.add.toStdString());
        MainWindow& window = openWindow();
        window.createDialogs();
        window.runCommand(c.language);
        window.show();
        QApplication::processEvents();
        const auto nameOf = [](QObject* object) {
            return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
        };
        EXPECT_EQ(nameOf(window.toolButton("ToolButton4")), c.add);
        // qt_toolbar_ext_button is the object name Qt gives a toolbar's extension button; it is
        // checked directly because the walk may not see it while it is hidden.
        EXPECT_EQ(nameOf(window.findChild<QToolButton*>("qt_toolbar_ext_button")), c.more);

        SettingsDialog& settings = window.dialogs()->settings;
        // The dialog is given the window's language before it is shown, so its names are in this
        // case's language.
        settings.setLanguage(window.language());
        settings.show();
        QStringList arrows;
        for (QToolButton* arrow : settings.findChild<QWidget*>("UpDown1")->findChildren<QToolButton*>())
            arrows.append(nameOf(arrow));
        EXPECT_EQ(arrows, (QStringList{c.up, c.down}));
        settings.hide();

        AboutDialog& about = window.dialogs()->about;
        about.setLanguage(window.language());
        about.show();
        QApplication::processEvents();
        // Its caption is padded with blanks to widen the button.
        EXPECT_EQ(nameOf(about.findChild<QToolButton*>("BitBtn1")), c.close);
        const QList<QWidget*> pictures{window.statusBar1()->findChild<QWidget*>("Image3"),
                                       window.statusBar1()->findChild<QWidget*>("Image4"),
                                       about.findChild<QWidget*>("Image1"), about.findChild<QWidget*>("Image3"),
                                       window.dialogs()->joinOrder.findChild<QWidget*>("Image5")};
        // Each picture is checked for the three states that make collectNameless pass it by: the
        // Graphic role, which needsName rejects, invisible and not focusable.
        for (QWidget* picture : pictures) {
            ASSERT_NE(picture, nullptr);
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(picture);
            EXPECT_EQ(node->role(), QAccessible::Graphic) << picture->objectName().toStdString();
            EXPECT_TRUE(node->state().invisible) << picture->objectName().toStdString();
            EXPECT_FALSE(node->state().focusable) << picture->objectName().toStdString();
        }
        about.hide();
        m_window.reset();
    }
}

// Only the control that has the keyboard focus is read as focused: a tab of the settings, open or
// closed, is not while its bar lacks the focus.
TEST_F(AccessibleNames, OnlyTheFocusedControlIsReadAsFocused) {
    // The settings dialog is shown and activated so the focus changes below take effect inside it.
    MainWindow& window = openWindow();
    window.createDialogs();
    window.show();
    SettingsDialog& settings = window.dialogs()->settings;
    settings.show();
    settings.activateWindow();
    QApplication::processEvents();
    auto* tabs = settings.findChild<QTabWidget*>("PageControl1");
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
    ASSERT_EQ(bar->childCount(), tabs->count());
    // Names of the tabs the bar's interface reports as focused; more than one name, or any name
    // while the bar lacks the focus, fails the checks.
    const auto focusedTabs = [&] {
        QStringList focused;
        for (int i = 0; i < bar->childCount(); ++i) {
            if (bar->child(i)->state().focused)
                focused.append(bar->child(i)->text(QAccessible::Name));
        }
        return focused;
    };
    // A tab's name is its text with the '&' shortcut marker removed.
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), tabs->tabText(0).remove(u'&'));
    EXPECT_TRUE(bar->child(tabs->currentIndex())->state().selected);

    // With the focus on another control of the dialog, even the selected tab is not read as
    // focused.
    settings.findChild<QWidget*>("SpeedButton1")->setFocus();
    EXPECT_EQ(focusedTabs(), QStringList());
    tabs->tabBar()->setFocus();
    // With the focus on the bar, only the current tab reads as focused.
    EXPECT_EQ(focusedTabs(), QStringList{tabs->tabText(tabs->currentIndex()).remove(u'&')});
    settings.hide();
    QApplication::processEvents();
    // After the dialog is hidden and the focus moves to the main window, its tabs still read as
    // unfocused.
    window.activateWindow();
    window.toolButton("ToolButton4")->setFocus();
    EXPECT_EQ(focusedTabs(), QStringList());
}
