/*
 * Tests the list commands on the main window: adding files from the command line, the file dialog,
 * a drop and the clipboard; deleting and clearing with their questions; column clicks that change
 * the sort; and the conversion of open dialog filter texts. Most tests push SortType 2 before
 * opening, so the sort order is known. The expected orders show that sorting is applied on show
 * and after dialog or drop adds, but not after clipboard adds.
 */
#include "MainWindowFixture.h"

#include "app/list/FileListCommands.h"
#include "app/list/ListViewSettings.h"
#include "app/list/OpenDialogFilter.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

using FileListCommandsTest = MainWindowFixture;

TEST_F(FileListCommandsTest, CommandLineAddsExistingInOrder) {
    store().Push("SortType", "2"); // by name
    const QString b = file("b.txt");
    const QString a = file("a.txt");
    // Of the four arguments, only the two existing files are listed, in argument order; the
    // missing file and the folder are dropped.
    MainWindow& window = openWindow({b, m_folder.filePath("missing.txt"), m_folder.path(), a});
    EXPECT_EQ(listedNames(), (QStringList{"b.txt", "a.txt"}));
    // Sorting is applied when the window is shown, not when the command line is read.
    window.show();
    EXPECT_EQ(listedNames(), (QStringList{"a.txt", "b.txt"}));
    // Here the first item's kennzeichen reads 1, while after a list has been emptied the next item
    // gets 0, as the delete test checks.
    EXPECT_EQ(window.fileList()->item(0).kennzeichen, "1");
}

TEST_F(FileListCommandsTest, AddDialogRemembersFolder) {
    store().Push("SortType", "2");
    store().Push("LastSourceDir", "/some/where/");
    store().Push("Language", "2");
    MainWindow& window = openWindow();
    window.show();
    QString askedTitle, askedFolder, askedFilter;
    QStringList answer;
    // The chooser is replaced by a lambda that records what it was asked and returns answer;
    // answer is empty at first, which acts as a cancelled dialog.
    window.listCommands().setFileChooser([&](const QString& title, const QString& folder, const QString& filter) {
        askedTitle = title;
        askedFolder = folder;
        askedFilter = filter;
        return answer;
    });

    window.runCommand(MainCommand::AddFile); // cancelled
    EXPECT_EQ(askedTitle, QString::fromUtf8("Datei(en) hinzufügen"));
    EXPECT_EQ(askedFolder, "/some/where/");
    // The window's filter text is converted to the dialog's form, as OpenDialogFilterText shows
    // with "*.*" becoming "*".
    EXPECT_EQ(askedFilter, "Alle Dateien (*)");
    EXPECT_EQ(window.fileList()->itemCount(), 0);
    EXPECT_EQ(store().Pop("LastSourceDir"), "/some/where/");

    answer = {file("z.txt"), file("m.txt")};
    window.toolButton("ToolButton4")->click();
    EXPECT_EQ(listedNames(), (QStringList{"m.txt", "z.txt"}));
    // After an add, the folder of the chosen files is stored as an absolute path with a trailing
    // slash.
    EXPECT_EQ(store().Pop("LastSourceDir"), QDir(m_folder.path()).absolutePath() + "/");
}

TEST_F(FileListCommandsTest, ADropAddsTheFilesOnlyAndSorts) {
    store().Push("SortType", "2");
    MainWindow& window = openWindow();
    window.show();
    QDir(m_folder.path()).mkdir("folder");
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(file("y.txt")), QUrl::fromLocalFile(m_folder.filePath("folder")),
                   QUrl::fromLocalFile(m_folder.filePath("vanished.txt")), QUrl::fromLocalFile(file("x.txt"))});
    // The drag must be accepted on enter before the drop is sent, as in a real drag; the drop then
    // adds only y.txt and x.txt and sorts them.
    QWidget* target = window.listView()->reportView()->viewport();
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(listedNames(), (QStringList{"x.txt", "y.txt"}));
    EXPECT_TRUE(target->acceptDrops());
}

TEST_F(FileListCommandsTest, ClipboardFilesAreAppendedUnsorted) {
    store().Push("SortType", "2");
    MainWindow& window = openWindow({file("b.txt")});
    window.show();
    auto* data = new QMimeData;
    // The https URL is skipped, and a.txt is appended after b.txt even though sorting by name
    // would put it first.
    data->setUrls({QUrl::fromLocalFile(file("a.txt")), QUrl("https://example.invalid/c.txt")});
    QGuiApplication::clipboard()->setMimeData(data);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.menuItem("AusZwischenablage2")->isEnabled());
    window.menuItem("AusZwischenablage2")->trigger();
    EXPECT_EQ(listedNames(), (QStringList{"b.txt", "a.txt"}));
}

TEST_F(FileListCommandsTest, DeleteAsksFirstAndAnEmptiedListNumbersFromZero) {
    MainWindow& window = openWindow();
    setList(3, 0);
    {
        ScriptedMessages none; // nothing selected: no question, nothing removed
        window.runCommand(MainCommand::DeleteFile);
        EXPECT_TRUE(none.shown().empty());
    }
    const struct {
        int selected;
        MessageAnswer answer;
        const char* question;
        int itemsAfter;
    } steps[] = {
        {1, MessageAnswer::No, "Do you really want to delete 1  file from list?", 3},
        {2, MessageAnswer::Yes, "Do you really want to delete all 2 files from list?", 1},
        {1, MessageAnswer::Yes, "Do you really want to delete 1  file from list?", 0},
    };
    // Each step selects rows from the top: No keeps all 3, Yes on two rows leaves 1, and Yes on
    // the last row leaves 0.
    for (const auto& step : steps) {
        select(step.selected);
        ScriptedMessages messages;
        messages.answer(step.answer);
        window.runCommand(MainCommand::DeleteFile);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, step.question);
        EXPECT_EQ(messages.shown()[0].flags, MbQuestionYesNo);
        EXPECT_EQ(window.fileList()->itemCount(), step.itemsAfter);
    }
    window.fileList()->AddFileToList(file("new.txt"));
    // After the list was emptied, the next added item's kennzeichen starts again at 0.
    EXPECT_EQ(window.fileList()->item(0).kennzeichen, "0");
}

TEST_F(FileListCommandsTest, ClearAsksEvenWhenEmptyAndKeepsTheListOnNo) {
    MainWindow& window = openWindow();
    ScriptedMessages messages;
    // Three answers for three clear commands: the first is asked even on an empty list, the second
    // refuses with two items listed, and the third confirms.
    messages.answer(MessageAnswer::No);
    messages.answer(MessageAnswer::No);
    messages.answer(MessageAnswer::Yes);
    window.runCommand(MainCommand::ClearList);
    setList(2, 0);
    window.runCommand(MainCommand::ClearList);
    EXPECT_EQ(window.fileList()->itemCount(), 2);
    window.runCommand(MainCommand::ClearList);
    EXPECT_EQ(window.fileList()->itemCount(), 0);
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.shown()[0].text, "Do you really want to clear the whole list?");
    EXPECT_TRUE(messages.allAnswersUsed());
}

TEST_F(FileListCommandsTest, ColumnClicksFlipOrMoveKey) {
    MainWindow& window = openWindow();
    window.show(); // date, ascending
    // Pushed after show, so the Pop after the first click shows the store still holds 1 once the
    // direction has flipped.
    store().Push("SearchMode", "1");
    QHeaderView* header = window.listView()->reportView()->header();
    // Column 3 is the current sort column, so a click flips the direction and a second click flips
    // it back.
    emit header->sectionClicked(3);
    EXPECT_TRUE(window.menuItem("Absteigend1")->isChecked());
    EXPECT_TRUE(window.menuItem("Absteigend2")->isChecked());
    EXPECT_EQ(store().Pop("SearchMode"), "1");
    emit header->sectionClicked(3);
    EXPECT_TRUE(window.menuItem("Aufsteigend1")->isChecked());

    // Clicking another column moves the sort key to it, sets ascending, and stores SortType 2 for
    // the new key.
    emit header->sectionClicked(0);
    EXPECT_EQ(window.viewSettings().sortKey(), SortKey::Name);
    EXPECT_TRUE(window.menuItem("NachName1")->isChecked());
    EXPECT_TRUE(window.menuItem("NachName2")->isChecked());
    EXPECT_TRUE(window.menuItem("Aufsteigend1")->isChecked());
    EXPECT_EQ(store().Pop("SortType"), "2");
}

TEST(OpenDialogFilterText, EveryFileMatchesTheAllFilesFilter) {
    const struct {
        const char* text;
        const char* filter;
    } cases[] = {
        {"All Files (*.*)|*.*", "All Files (*)"},
        {"Alle Dateien (*.*)|*.*", "Alle Dateien (*)"},
        {"Parts|*.001;*.002|All|*.*", "Parts (*.001 *.002);;All (*)"},
    };
    // Each description before a bar gets its patterns in parentheses, "*.*" becomes "*", the
    // semicolons between patterns become spaces, and several filters are joined with ";;"; for
    // example "Parts|*.001;*.002|All|*.*" becomes "Parts (*.001 *.002);;All (*)".
    for (const auto& c : cases)
        EXPECT_EQ(FileDialogFilter(c.text), c.filter) << c.text;
}
