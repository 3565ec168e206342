/*
 * Drives FileListModel under a QAbstractItemModelTester, which checks the model's signals and
 * indexes on every change and aborts the test at the first breach. The tests add files and read
 * back the five columns. They follow the Kennzeichen counter across removals and clearing, and
 * sort by every key in both directions. They check that a selection stays on the same files
 * through a sort, and read the header texts and sort arrows in both languages.
 */
#include "app/list/FileListModel.h"
#include "app/list/IconCache.h"
#include "texts/MainTexts.h"

#include "TestFiles.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One icon for every type, so tests need no desktop theme.
QIcon greenIcon(const QString&) {
    // A fixed green pixmap gives a non-null icon for every type, so the decoration checks do not
    // depend on the icons the platform supplies.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    return QIcon(pixmap);
}

class FileListModelTest : public ::testing::Test {
protected:
    // Reads one column top to bottom as display texts; column 4 gives the Kennzeichen order the
    // tests compare.
    QStringList column(int col) const {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.data(model.index(row, col)).toString());
        return texts;
    }

    QTemporaryDir dir;
    // Members are built in declaration order: icons exists before the model takes it, and the
    // tester attaches only once the model is complete.
    IconCache icons{greenIcon};
    FileListModel model{icons, Language::German};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(FileListModelTest, AnAddedFileShowsItsFactsInFiveColumns) {
    const QString path =
        makeTestFile(dir.path(), "film.avi.001", 1457664, QDateTime(QDate(2001, 12, 24), QTime(18, 5)));
    model.AddFileToList(path);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 5);
    // Column 1 is the absolute folder with a trailing slash and column 2 the size as plain digits.
    // The first file added gets Kennzeichen "0".
    const QStringList expected{"film.avi.001", QDir(dir.path()).absolutePath() + "/", "1457664", "24.12.01 18:05", "0"};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(model.data(model.index(0, col)).toString(), expected[col]) << col;
    EXPECT_EQ(model.item(0).path(), path);
    // Only column 0 carries an icon; the size column returns an invalid QVariant for the
    // decoration role.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.data(model.index(0, 2), Qt::DecorationRole).isValid());

    // A relative name is listed with its full folder; a missing file with size and date "0".
    QDir::setCurrent(dir.path());
    // The relative name is resolved against the current folder just set, and the file does not
    // exist there.
    model.AddFileToList(QStringLiteral("gone.txt"));
    EXPECT_EQ(model.item(1).folder, QDir(dir.path()).absolutePath() + "/");
    EXPECT_EQ(model.item(1).sizeText, u"0");
    EXPECT_EQ(model.item(1).dateText, u"0");
}

TEST_F(FileListModelTest, KennzeichenCountsOnUntilTheListIsEmpty) {
    const QString path = makeTestFile(dir.path(), "a.txt", 3);
    model.AddFileToList(path);
    model.AddFileToList(path); // no duplicate check
    model.AddFileToList(path);
    EXPECT_EQ(column(4), QStringList({"0", "1", "2"}));

    // Removing row 1 leaves Kennzeichen 0 and 2. The counter is not reused, so the next file gets
    // 3.
    model.removeItemRows({1});
    model.AddFileToList(path);
    EXPECT_EQ(column(4), QStringList({"0", "2", "3"}));

    // Once every row has been removed, the counter starts again at 0.
    model.removeItemRows({0, 1, 2});
    EXPECT_EQ(model.rowCount(), 0);
    model.AddFileToList(path);
    model.AddFileToList(path);
    EXPECT_EQ(column(4), QStringList({"0", "1"}));

    model.clearList();
    EXPECT_EQ(model.itemCounter(), 0);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // After clearList reset the counter, the batch comes in with one rowsInserted signal and
    // numbers its rows 0 to 2. The missing file is numbered with the others.
    model.AddFilesToList({path, dir.filePath("gone"), path});
    EXPECT_EQ(column(4), QStringList({"0", "1", "2"}));
    EXPECT_EQ(inserted.count(), 1);
}

TEST_F(FileListModelTest, RemovesScatteredRowsAndIgnoresUnknownOnes) {
    const QString path = makeTestFile(dir.path(), "a.txt", 3);
    for (int i = 0; i < 7; ++i)
        model.AddFileToList(path);
    // Rows 0 to 6 hold Kennzeichen 0 to 6. The repeated 3 counts once, and 9 and -1 lie outside
    // the list. Only rows 0, 2, 3 and 5 go, leaving 1, 4 and 6, and the counter stays at 7 because
    // the list is not empty.
    model.removeItemRows({5, 0, 2, 3, 3, 9, -1});
    EXPECT_EQ(column(4), QStringList({"1", "4", "6"}));
    EXPECT_EQ(model.itemCounter(), 7);
}

TEST_F(FileListModelTest, SortsByEveryKeyBothWays) {
    // Size 9 before 10, 2001 before 2002 before 1999 (two-digit years), Kennzeichen 2 before 10.
    const struct {
        const char* name;
        qint64 size;
        QDate date;
    } files[] = {{"b.txt", 10, {2002, 1, 2}},
                 {"A.txt", 9, {2001, 12, 24}},
                 {"ä.txt", 100, {1999, 5, 5}},
                 {"z.txt", 1000, {2001, 12, 24}}};
    const QString sub = dir.filePath("sub");
    QDir().mkpath(sub);
    for (const auto& f : files) {
        const QString folder = QString::fromUtf8(f.name) == u"z.txt" ? sub : dir.path();
        model.AddFileToList(makeTestFile(folder, QString::fromUtf8(f.name), f.size, QDateTime(f.date, QTime(12, 0))));
    }
    for (int i = 0; i < 7; ++i) // pad the Kennzeichen of the last file to 10
        model.AddFileToList(dir.filePath("gone"));
    // A.txt is listed a second time as Kennzeichen 11. Removing rows 4 to 10 drops the seven
    // missing entries and leaves 0 b.txt, 1 A.txt, 2 ä.txt, 3 z.txt in sub and 11 A.txt.
    model.AddFileToList(dir.filePath("A.txt"));
    model.removeItemRows({4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(column(4), QStringList({"0", "1", "2", "3", "11"}));

    // By name, A and b are folded but ä comes after z. Dates compare as yymmddhhmm, so 1999
    // (99...) sorts after 2002 (02...). The two A.txt rows tie on every key but Kennzeichen, and
    // the results show that they keep the order 1, 11 in both directions.
    const struct {
        SortKey key;
        bool ascending;
        QStringList kennzeichen;
    } cases[] = {
        {SortKey::Name, true, {"1", "11", "0", "3", "2"}},
        {SortKey::Name, false, {"2", "3", "0", "1", "11"}},
        {SortKey::Size, true, {"1", "11", "0", "2", "3"}},
        {SortKey::Date, true, {"1", "3", "11", "0", "2"}},
        {SortKey::Date, false, {"2", "0", "1", "3", "11"}},
        {SortKey::Kennzeichen, true, {"0", "1", "2", "3", "11"}},
        {SortKey::Kennzeichen, false, {"11", "3", "2", "1", "0"}},
    };
    for (const auto& c : cases) {
        model.SortList(SortKey::Kennzeichen, true); // equal keys then stay in Kennzeichen order
        model.SortList(c.key, c.ascending);
        EXPECT_EQ(column(4), c.kennzeichen) << columnOf(c.key) << (c.ascending ? " ascending" : " descending");
    }
    // Folder order compares the full paths, and the shorter parent path comes first.
    model.SortList(SortKey::Folder, true);
    EXPECT_EQ(column(4).last(), u"3"); // ".../sub/" after its parent folder
}

TEST_F(FileListModelTest, SortingKeepsTheSelectionOnTheSameFiles) {
    for (const char* name : {"c.txt", "a.txt", "b.txt"})
        model.AddFileToList(makeTestFile(dir.path(), QString::fromLatin1(name), 1));
    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Row 0 (c.txt) is selected and row 2 (b.txt) is current. After the sort to a, b, c, the
    // selection has to be on row 2 and the current index on row 1.
    selection.setCurrentIndex(model.index(2, 0), QItemSelectionModel::NoUpdate);
    model.SortList(SortKey::Name, true);
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(selection.selectedRows().first().row(), 2);
    EXPECT_EQ(model.item(2).name, u"c.txt");
    EXPECT_EQ(selection.currentIndex().row(), 1);
}

TEST_F(FileListModelTest, HeaderShowsSortArrow) {
    QPixmap up(8, 8), down(8, 8);
    up.fill(Qt::black);
    down.fill(Qt::white);
    model.setSortArrows(QIcon(up), QIcon(down));
    // Header texts follow the model's language: German first, then English after setLanguage.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), u"Größe");
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), u"Kennzeichen");
    model.setLanguage(Language::English);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"Folder");
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), u"Flag");

    // Reads the centre pixel of a column's header icon, or gives an invalid colour when the column
    // shows none. The up arrow here is black and the down arrow is white.
    const auto arrowColor = [&](int column) {
        const QVariant arrow = model.headerData(column, Qt::Horizontal, Qt::DecorationRole);
        return arrow.isValid() ? arrow.value<QIcon>().pixmap(8).toImage().pixelColor(4, 4) : QColor();
    };
    // Descending shows the down arrow and ascending the up arrow, each only on the column last
    // sorted by.
    model.SortList(SortKey::Size, false);
    EXPECT_EQ(arrowColor(2), QColor(Qt::white));
    model.SortList(SortKey::Name, true);
    EXPECT_EQ(arrowColor(0), QColor(Qt::black));
    for (int column : {1, 2, 3, 4})
        EXPECT_FALSE(arrowColor(column).isValid()) << column;
}
