/*
 * Tests TBReg, a store of text settings kept as a .conf file in the generic config folder, inside
 * a folder named by Firmenname when one is set, and named by Programmname. The tests also cover
 * its helpers for check boxes, flag groups and radio buttons, how it reports failed writes and how
 * it finds user folders. The fixture names each store after the running test and deletes the file
 * before and after, so no values carry over between tests. The failure tests put a folder, a FIFO,
 * a self-link or a full disk where the file should be. They check that reads give empty values,
 * that writes are reported through the static failure handler, and that the existing file is left
 * as it was.
 */
#include "core/TBReg.h"
#include "components/TBRegButtons.h"
#include "core/SettingsCopy.h"
#include "support/FullFolder.h"
#include "texts/MainTexts.h"
#include "texts/StoreTexts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QStandardPaths>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

// Each test gets a store of its own under the test run's private config folder.
class TBRegTest : public ::testing::Test {
protected:
    void SetUp() override {
        reg.Firmenname = QStringLiteral("BrimvaleTest");
        // The store path depends on Programmname, so each test gets its own file; the remove
        // clears anything a crashed earlier run left behind.
        reg.Programmname = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QFile::remove(reg.storePath());
    }
    void TearDown() override { QFile::remove(reg.storePath()); }

    // Writes the settings file as another program would.
    void writeStoreFile(const QByteArray& content) const {
        // The company folder may not exist yet when no Push has been made, so it is created before
        // writing.
        QDir().mkpath(QFileInfo(reg.storePath()).absolutePath());
        QFile file(reg.storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    TBReg reg;
};

} // namespace

TEST_F(TBRegTest, StoredTextsDecodeOrFallBackToTheDefault) {
    const struct {
        std::optional<QString> stored; // nullopt: never written
        bool checkBox;                 // PopCheckBox with default true
        int groupOfThree;              // PopGroupPosition with default 1
    } cases[] = {
        {std::nullopt, true, 1}, {"1", true, 1},   {"0", false, 1}, {"2", true, 2},  {"3", true, 3},
        {"7", true, 1},          {"10", true, 1},  {"01", true, 1}, {" 1", true, 1}, {"abc", true, 1},
        {"true", true, 1},       {"yes", true, 1}, {"", true, 1},   {"-1", true, 1}, {"0 ", true, 1},
    };
    for (const auto& c : cases) {
        // Removed for each case so that a never-written case does not read the previous case's
        // value.
        QFile::remove(reg.storePath());
        if (c.stored)
            reg.Push(QStringLiteral("Value"), *c.stored);
        const QString label = c.stored.value_or(QStringLiteral("<missing>"));
        EXPECT_EQ(reg.Pop(QStringLiteral("Value")), c.stored.value_or(QString())) << qPrintable(label);
        EXPECT_EQ(reg.PopCheckBox(QStringLiteral("Value"), true), c.checkBox) << qPrintable(label);
        // With a default of false the result is true only for a stored "1", so this checks that no
        // other text counts as true.
        EXPECT_EQ(reg.PopCheckBox(QStringLiteral("Value"), false), c.checkBox && c.stored == u"1") << qPrintable(label);
        EXPECT_EQ(reg.PopGroupPosition(QStringLiteral("Value"), 3, 1), c.groupOfThree) << qPrintable(label);
    }
}

TEST_F(TBRegTest, GroupsOfTwoToTenStoreTheLastSetPosition) {
    // PushBool stores the 1-based position of the last true flag, or "0" when none is set: {true,
    // false, true} gives "3", and flags nine and ten set give "10".
    reg.PushBool(QStringLiteral("G"), {false, false});
    EXPECT_EQ(reg.Pop(QStringLiteral("G")), u"0");
    reg.PushBool(QStringLiteral("G"), {true, false, true});
    EXPECT_EQ(reg.Pop(QStringLiteral("G")), u"3");
    reg.PushBool(QStringLiteral("G"), {false, false, false, false, false, false, false, false, true, true});
    EXPECT_EQ(reg.Pop(QStringLiteral("G")), u"10");
    EXPECT_EQ(reg.PopGroupPosition(QStringLiteral("G"), 10, 1), 10);
    // A stored 10 is outside a group of nine, so the default 1 comes back.
    EXPECT_EQ(reg.PopGroupPosition(QStringLiteral("G"), 9, 1), 1);

    reg.PushCheckBox(QStringLiteral("C"), true);
    EXPECT_EQ(reg.Pop(QStringLiteral("C")), u"1");
    reg.PushCheckBox(QStringLiteral("C"), false);
    EXPECT_EQ(reg.Pop(QStringLiteral("C")), u"0");
}

TEST_F(TBRegTest, PopBoolSetsOnlyTheStoredFlag) {
    bool f1 = true, f2 = false, f3 = false;
    reg.Push(QStringLiteral("F"), QStringLiteral("2"));
    // The stored "2" sets f2; f1 stays true, because flags other than the stored one are never
    // cleared.
    reg.PopBool(QStringLiteral("F"), {&f1, &f2, &f3}, 3);
    EXPECT_TRUE(f1); // untouched, not cleared
    EXPECT_TRUE(f2);
    EXPECT_FALSE(f3);

    // Nothing stored: the default position's flag; a default outside the group touches nothing.
    bool g1 = false, g2 = false;
    // Nothing stored, so the default position 2 sets g2.
    reg.PopBool(QStringLiteral("Missing"), {&g1, &g2}, 2);
    EXPECT_FALSE(g1);
    EXPECT_TRUE(g2);
    bool h1 = false, h2 = true;
    // 0, 3 and -1 all lie outside a two-flag group, so neither flag changes and h2 stays true.
    for (int outside : {0, 3, -1}) {
        reg.PopBool(QStringLiteral("Missing"), {&h1, &h2}, outside);
        EXPECT_FALSE(h1);
        EXPECT_TRUE(h2);
    }
}

TEST_F(TBRegTest, RadioButtonsRoundTripThroughTheStore) {
    QWidget container;
    auto* r1 = new QRadioButton(&container);
    auto* r2 = new QRadioButton(&container);
    auto* r3 = new QRadioButton(&container);

    // No button is checked, so "0" is stored.
    PushRadioButtons(reg, QStringLiteral("R"), {r1, r2, r3});
    EXPECT_EQ(reg.Pop(QStringLiteral("R")), u"0");
    // "0" reads like a missing value: the default position is checked.
    PopRadioButtons(reg, QStringLiteral("R"), {r1, r2, r3}, 2);
    EXPECT_TRUE(r2->isChecked());

    r3->setChecked(true);
    PushRadioButtons(reg, QStringLiteral("R"), {r1, r2, r3});
    EXPECT_EQ(reg.Pop(QStringLiteral("R")), u"3");
    r1->setChecked(true);
    // The stored 3 wins over the default 1 and checks r3, and r1 ends up unchecked.
    PopRadioButtons(reg, QStringLiteral("R"), {r1, r2, r3}, 1);
    EXPECT_TRUE(r3->isChecked());
    EXPECT_FALSE(r1->isChecked());

    // A default outside the group leaves the buttons as they are.
    PopRadioButtons(reg, QStringLiteral("Missing"), {r1, r2, r3}, 0);
    EXPECT_TRUE(r3->isChecked());

    // Several checked members: the highest position wins.
    QCheckBox a, b, c;
    // Check boxes are not exclusive, so two can be checked at once; the position of the last
    // checked one, 2, is stored.
    a.setChecked(true);
    b.setChecked(true);
    PushRadioButtons(reg, QStringLiteral("Boxes"), {&a, &b, &c});
    EXPECT_EQ(reg.Pop(QStringLiteral("Boxes")), u"2");
    // The free PushCheckBox writes c's state, unchecked, as "0".
    PushCheckBox(reg, QStringLiteral("Box"), c);
    EXPECT_EQ(reg.Pop(QStringLiteral("Box")), u"0");
}

TEST_F(TBRegTest, EveryValueIsWrittenAsTextUnderTheTwoNames) {
    // Values are stored as text, so a number, a comma list and text that starts like QSettings'
    // @Variant( form all come back exactly as written.
    reg.Push(QStringLiteral("Size"), QStringLiteral("1457664"));
    reg.Push(QStringLiteral("List"), QStringLiteral("a, b"));
    reg.Push(QStringLiteral("At"), QStringLiteral("@Variant(x)"));
    EXPECT_EQ(reg.storePath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                   "/BrimvaleTest/" + reg.Programmname + ".conf");
    EXPECT_TRUE(QFileInfo::exists(reg.storePath()));
    // Texts that look like other types come back as the same text.
    EXPECT_EQ(reg.Pop(QStringLiteral("Size")), u"1457664");
    EXPECT_EQ(reg.Pop(QStringLiteral("List")), u"a, b");
    EXPECT_EQ(reg.Pop(QStringLiteral("At")), u"@Variant(x)");

    // Built with an empty company name, so the file sits directly in the config folder; TearDown
    // does not know this path, so the test removes the file itself.
    TBReg alone(reg.Programmname + "Alone", QString());
    alone.Push(QStringLiteral("Language"), QStringLiteral("1"));
    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + alone.Programmname + ".conf";
    EXPECT_EQ(alone.storePath(), expected);
    EXPECT_TRUE(QFileInfo::exists(expected));
    EXPECT_EQ(alone.Pop(QStringLiteral("Language")), u"1");
    QFile::remove(expected);
}

TEST_F(TBRegTest, ValuesThatAreNotTextAndDamagedFilesReadAsEmpty) {
    // Values that QSettings reads as a list, a number or bytes come back as empty text, and the
    // list's group position falls back to the default 2; a line without "=" does not hide the
    // lines after it.
    writeStoreFile("[General]\n"
                   "List=x, y\n"
                   "Number=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
                   "Bytes=@ByteArray(xy)\n"
                   "this line is no setting\n"
                   "Plain=5\n");
    EXPECT_EQ(reg.Pop(QStringLiteral("List")), QString());
    EXPECT_EQ(reg.Pop(QStringLiteral("Number")), QString());
    EXPECT_EQ(reg.Pop(QStringLiteral("Bytes")), QString());
    EXPECT_EQ(reg.PopGroupPosition(QStringLiteral("List"), 3, 2), 2);
    // Readable lines of a damaged file are kept.
    EXPECT_EQ(reg.Pop(QStringLiteral("Plain")), u"5");

    // The length is given so that the embedded zero byte is written as well; none of the content
    // reads as a value, and a Push afterwards writes a store that reads back normally.
    writeStoreFile(QByteArray("\x01\x02\xff\xfe\0zz=\n[[[\n\xc3", 12));
    EXPECT_EQ(reg.Pop(QStringLiteral("Plain")), QString());
    reg.Push(QStringLiteral("Plain"), QStringLiteral("6"));
    EXPECT_EQ(reg.Pop(QStringLiteral("Plain")), u"6");
}

TEST_F(TBRegTest, AStoreThatCannotBeOpenedReadsEmptyAndReportsWrites) {
    // A folder where the settings file should be: neither readable nor writable as a file.
    ASSERT_TRUE(QDir().mkpath(reg.storePath()));
    std::vector<TBRegWriteFailure> failures;
    // The handler is static and captures locals by reference, so it is cleared again before the
    // first ASSERT, which could otherwise leave it writing into this test's dead vector.
    TBReg::setWriteFailureHandler([&](const TBRegWriteFailure& failure) { failures.push_back(failure); });
    reg.Push(QStringLiteral("Language"), QStringLiteral("1"));
    {
        // A save of several values is one failure, not one per value.
        const TBReg::Batch oneSave(reg);
        for (const char* name : {"SplitMode", "SizeIndex", "Size"})
            reg.Push(QString::fromLatin1(name), QStringLiteral("1"));
    }
    TBReg::setWriteFailureHandler({});
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].valueNames, QStringList{QStringLiteral("Language")});
    EXPECT_EQ(failures[0].storePath, reg.storePath());
    EXPECT_TRUE(failures[0].storeNotRegularFile);
    EXPECT_EQ(failures[1].valueNames, (QStringList{"SplitMode", "SizeIndex", "Size"}));
    EXPECT_EQ(reg.readState().state, SettingsFileRead::State::NotRegularFile);
    EXPECT_EQ(reg.Pop(QStringLiteral("Language")), QString());
    // The unreadable store reads as empty, so PopCheckBox falls back to its default true.
    EXPECT_TRUE(reg.PopCheckBox(QStringLiteral("Language"), true));
    // A folder, so TearDown's QFile::remove would not delete it.
    QDir(reg.storePath()).removeRecursively();
}

TEST_F(TBRegTest, AFifoAsTheStoreIsNeverOpened) {
    QDir().mkpath(QFileInfo(reg.storePath()).absolutePath());
    // A FIFO that only the owner can read and write, standing where the store file should be.
    ASSERT_EQ(::mkfifo(QFile::encodeName(reg.storePath()).constData(), 0600), 0);
    // Opening the FIFO for reading would wait for a writer for ever.
    EXPECT_EQ(reg.readState().state, SettingsFileRead::State::NotRegularFile);
    EXPECT_EQ(reg.Pop(QStringLiteral("Language")), QString());
    bool reported = false;
    TBReg::setWriteFailureHandler([&](const TBRegWriteFailure&) { reported = true; });
    // Writing to it is refused and reported, just like for the folder.
    reg.Push(QStringLiteral("Language"), QStringLiteral("2"));
    TBReg::setWriteFailureHandler({});
    EXPECT_TRUE(reported);
    struct stat status {};
    // lstat checks the path itself, so this confirms the FIFO was not replaced by a regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(reg.storePath()).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "still the FIFO";
}

TEST_F(TBRegTest, AStoreThatExistsButCannotBeReadIsReportedAndKept) {
    // A link to itself cannot be read even by root.
    QDir().mkpath(QFileInfo(reg.storePath()).absolutePath());
    // A symbolic link that points to its own path, so resolving it never reaches a file.
    ASSERT_TRUE(QFile::link(reg.storePath(), reg.storePath()));
    const SettingsFileRead read = reg.readState();
    EXPECT_EQ(read.state, SettingsFileRead::State::Unreadable);
    // systemReason carries the system's error text for the failed read.
    EXPECT_FALSE(read.systemReason.isEmpty());
    EXPECT_TRUE(read.failed());
    TBReg::setWriteFailureHandler([](const TBRegWriteFailure&) {});
    // The failure report is swallowed here; what matters is that the link was not replaced.
    reg.Push(QStringLiteral("Size"), QStringLiteral("5"));
    TBReg::setWriteFailureHandler({});
    EXPECT_EQ(QFileInfo(reg.storePath()).symLinkTarget(), reg.storePath());

    QFile::remove(reg.storePath());
    // A missing file is not a failure: the store simply has not been written yet.
    EXPECT_EQ(reg.readState().state, SettingsFileRead::State::Missing);
    EXPECT_FALSE(reg.readState().failed());
}

// QSettings reads the private copy of the store and says nothing when that read fails part way.
TEST_F(TBRegTest, ASaveThatCannotReadEveryValueKeepsTheStoreAndSaysSo) {
    writeStoreFile("[General]\nLanguage=2\nSize=1457664\nView=3\n");
    // The file's bytes before any save, to prove that every failed save left them unchanged.
    const QByteArray before = reg.readState().bytes;
    std::vector<TBRegWriteFailure> failures;
    TBReg::setWriteFailureHandler([&](const TBRegWriteFailure& failure) { failures.push_back(failure); });
    // Nothing, part of a line, and every line of the file with nothing to tell that the read ended.
    for (const qsizetype readable : {qsizetype(0), qsizetype(20), before.size()}) {
        // Limits how many bytes the private copy can read: none, 20 (part of a line), then the
        // whole file; -1 removes the limit again.
        SettingsCopy::limitReadingForTest(readable);
        reg.Push(QStringLiteral("Size"), QStringLiteral("2"));
        SettingsCopy::limitReadingForTest(-1);
        ASSERT_FALSE(failures.empty()) << readable;
        EXPECT_TRUE(failures.back().valuesNotKept) << readable;
        EXPECT_EQ(reg.readState().bytes, before) << readable;
    }
    TBReg::setWriteFailureHandler({});
    // One failure for each of the three limited saves.
    EXPECT_EQ(failures.size(), 3u);
    // StoreFailureText builds the message from the value name and the store path in the chosen
    // language.
    EXPECT_EQ(StoreFailureText(failures.back(), Language::English),
              QStringLiteral("The setting 'Size' could not be saved in '%1' (the settings could not be read and "
                             "written in full).")
                  .arg(reg.storePath()));
    EXPECT_EQ(StoreFailureText(failures.back(), Language::German),
              QStringLiteral("Die Einstellung 'Size' konnte nicht in '%1' gespeichert werden (die Einstellungen "
                             "ließen sich nicht vollständig lesen und schreiben).")
                  .arg(reg.storePath()));
    // With no limit the save succeeds and keeps the other values, so Language still reads "2".
    reg.Push(QStringLiteral("Size"), QStringLiteral("2"));
    EXPECT_EQ(reg.Pop(QStringLiteral("Language")), u"2");
    EXPECT_EQ(reg.Pop(QStringLiteral("Size")), u"2");
}

TEST_F(TBRegTest, AFullDiskKeepsThePreviousStore) {
    FullFolder full;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    reg.Firmenname = QStringLiteral("BrimvaleFull");
    // Removes a company folder or link left from an earlier run so the link below can be created.
    QDir(config).remove(reg.Firmenname);
    // The company folder becomes a link into the FullFolder, so the store file is written inside
    // it.
    ASSERT_TRUE(QFile::link(full.path(), config + u'/' + reg.Firmenname));
    reg.Push(QStringLiteral("Size"), QStringLiteral("1457664"));
    // The first save succeeds, before fill() is called.
    ASSERT_EQ(reg.Pop(QStringLiteral("Size")), u"1457664");
    const QByteArray before = reg.readState().bytes;
    full.fill();

    std::vector<TBRegWriteFailure> failures;
    TBReg::setWriteFailureHandler([&](const TBRegWriteFailure& failure) { failures.push_back(failure); });
    reg.Push(QStringLiteral("Size"), QStringLiteral("2"));
    TBReg::setWriteFailureHandler({});
    EXPECT_EQ(failures.size(), 1u);
    // The failed save left the earlier file byte for byte.
    EXPECT_EQ(reg.readState().bytes, before);
    QFile::remove(reg.storePath());
    // Removes both the store and the company link, since the link points outside the config
    // folder.
    QFile::remove(config + u'/' + reg.Firmenname);
}

TEST_F(TBRegTest, AChangeMadeOutsideIsSeenAtTheNextPop) {
    reg.Push(QStringLiteral("View"), QStringLiteral("1"));
    ASSERT_EQ(reg.Pop(QStringLiteral("View")), u"1");
    // Same size as before, so only the file's time tells the change apart.
    const QDateTime written = QFileInfo(reg.storePath()).lastModified();
    writeStoreFile("[General]\nView=4\n");
    QFile file(reg.storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The time is moved five seconds past the earlier write so that the change shows even where
    // file times are coarse.
    ASSERT_TRUE(file.setFileTime(written.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    // The Pop sees the outside value, so a file changed since the last read is read again.
    EXPECT_EQ(reg.Pop(QStringLiteral("View")), u"4");
}

TEST(TBRegShellFolders, UserFoldersMapToTheXdgFolders) {
    const QString home = QDir::homePath();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // The test main points these into a private temporary HOME.
    ASSERT_TRUE(config.startsWith(home));
    ASSERT_NE(home, QDir::rootPath());

    const struct {
        QString name;
        QString (*lookup)();
        QString expected;
    } cases[] = {
        {"Desktop", TBReg::GetDirDesktop, home + "/Desktop/"},
        {"Personal", TBReg::GetDirPersonal, home + "/Documents/"},
        {"AppData", TBReg::GetDirAppData, config + "/"},
        {"Cache", TBReg::GetDirCache, cache + "/"},
        {"Fonts", TBReg::GetDirFonts, data + "/fonts/"},
        {"Programs", TBReg::GetDirPrograms, data + "/applications/"},
        {"Start Menu", TBReg::GetDirStartMenu, data + "/applications/"},
        {"SendTo", TBReg::GetDirSendTo, data + "/applications/"},
        {"Startup", TBReg::GetDirStartup, config + "/autostart/"},
        {"Favorites", TBReg::GetDirFavorites, QString()},
        {"NetHood", TBReg::GetDirNetHood, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lookup(), c.expected) << qPrintable(c.name);
        // Looking a folder up by its name gives the same path as its own getter.
        EXPECT_EQ(TBReg::GetShellFolder(c.name), c.expected) << qPrintable(c.name);
    }
    EXPECT_EQ(TBReg::GetShellFolder(QStringLiteral("No such folder")), QString());
    EXPECT_EQ(TBReg::GetDirQuickLaunch(), QString());
}

TEST(TBRegShellFolders, DesktopFollowsTheUsersFolderNames) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QFile dirs(config + "/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Paths relative to $HOME, one with a trailing slash and one without; both come back with
    // exactly one trailing slash.
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"\n");
    dirs.close();
    EXPECT_EQ(TBReg::GetDirDesktop(), QDir::homePath() + "/Schreibtisch/");
    EXPECT_EQ(TBReg::GetDirPersonal(), QDir::homePath() + "/Dokumente/");
    // Removed so that later tests see the default folder names again.
    dirs.remove();
}

TEST(TBRegMisc, IsIntAndAppDir) {
    const struct {
        const char* text;
        bool isInt;
    } cases[] = {{"", false}, {"+1", false}, {"-5", false}, {" 5", false}, {"007", true}, {"9x", true}};
    for (const auto& c : cases)
        EXPECT_EQ(TBReg::IsInt(QString::fromLatin1(c.text)), c.isInt) << c.text;

    const QString appDir = TBReg::AppDir();
    // AppDir ends with a slash and is the folder that holds the running test program.
    EXPECT_TRUE(appDir.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo::exists(appDir + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}
