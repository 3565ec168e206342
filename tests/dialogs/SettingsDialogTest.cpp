/*
 * Checks the settings dialog against a settings store of its own in each test. Values are pushed
 * into the store before showing, the dialog reads them when shown with an original size, and the
 * user is simulated with key events, clicks and direct calls to ComboBox1Change and Timer1Timer.
 * Pressing Ok (SpeedButton1) or rejecting decides what is written back, which tests read with Pop.
 * Launchers made through the dialog are removed after each test.
 */
#include "dialogs/SettingsDialog.h"

#include "DialogChildrenAndCaptions.h"
#include "core/TBReg.h"
#include "dialogs/ShellShortcuts.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Every test gets a store of its own, so values never leak from one test into another.
TBReg freshStore() {
    // The static counter gives each call a new store name, e.g. "SettingsDialog3" at the third
    // call, even within one test.
    static int storeNumber = 0;
    return TBReg(QStringLiteral("SettingsDialog%1").arg(++storeNumber), QStringLiteral("BrimvaleTest"));
}

// Keystrokes as the user types them, so the field's own edit signals fire.
void typeInto(QLineEdit* field, const QString& text) {
    // Each character goes in as a key press with key 0 and that text, so QLineEdit inserts it and
    // emits textEdited as it does for real typing, which setText would not do.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

// Typing over the whole field, as after selecting its text.
void typeOver(QLineEdit* field, const QString& text) {
    // With all text selected the first typed character replaces it. Typing nothing changes
    // nothing, so an empty text is sent as a Backspace that deletes the selection.
    field->selectAll();
    if (text.isEmpty()) {
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(field, &backspace);
    }
    typeInto(field, text);
}

class SettingsDialogTest : public ::testing::Test {
protected:
    // Removes every launcher kind, so launchers a test made do not carry into later tests.
    void TearDown() override {
        m_dialog.reject();
        for (ShortcutKind kind : AllShortcutKinds)
            ShellShortcuts::remove(kind);
    }

    // Pushes each pair; QMap iterates in key order.
    void store(const QMap<QString, QString>& values) const {
        for (auto it = values.begin(); it != values.end(); ++it)
            m_reg.Push(it.key(), it.value());
    }
    // activateWindow and processEvents let focus and pending events settle before a test checks
    // focus or labels.
    void showWith(const OriginalSize& original, Language language = Language::English) {
        m_dialog.setLanguage(language);
        m_dialog.setOriginalSize(original);
        m_dialog.show();
        m_dialog.activateWindow();
        QApplication::processEvents();
    }
    void showOneFile(const QString& bytes) { showWith(ReadOriginalSize({bytes}, {})); }

    template <typename Widget = QWidget>
    Widget* control(const char* name) const {
        return childOf<Widget>(m_dialog, name);
    }
    void pressOk() const { control<QToolButton>("SpeedButton1")->click(); }
    QString text(const char* labelName) const { return control<QLabel>(labelName)->text(); }
    bool isRed(const char* labelName) const {
        return control<QLabel>(labelName)->palette().color(QPalette::WindowText) == QColor(Qt::red);
    }
    // Picks the entry by its item data, not its row: findData(6) finds the row stored as 6, and
    // row 6 itself is stored as 9. The handler is then called directly.
    void chooseSize(int sizeIndex) {
        auto* sizes = control<QComboBox>("ComboBox1");
        sizes->setCurrentIndex(sizes->findData(sizeIndex));
        m_dialog.ComboBox1Change();
    }

    // Declared before m_dialog, so the store exists before the dialog is built from it.
    TBReg m_reg = freshStore();
    SettingsDialog m_dialog{m_reg};
};

} // namespace

// The original size and part size are shown with dots between thousands in both languages.
// 3,000,000 bytes at 1,457,664 per part give 3 parts. A file as large as a part gives 1 part,
// marked red with "(Minimum 2!)". 100 KB are 102,400 bytes, giving 10 parts of 1,000,000. 2048 MB
// are 2,147,483,648 bytes, more than a signed 32-bit int holds, giving 3 parts of 5,000,000,000.
TEST_F(SettingsDialogTest, InformationPanelFollowsSettings) {
    const struct {
        const char* what;
        QMap<QString, QString> stored;
        OriginalSize original;
        Language language;
        QString label3, label1, label8, label9;
        bool red;
    } cases[] = {
        {"preset 0 on a fresh store",
         {},
         ReadOriginalSize({"3000000"}, {}),
         Language::English,
         "3.000.000 Bytes",
         "3",
         "1.457.664 Bytes",
         "1457664",
         false},
        {"one part only",
         {},
         ReadOriginalSize({"1457664"}, {}),
         Language::German,
         "1.457.664 Bytes",
         "1 (Minimum 2!)",
         "Größer als Orginal!",
         "",
         true},
        {"count mode, 10 bytes in 3",
         {{"SplitMode", "2"}, {"FileCount", "3"}},
         ReadOriginalSize({"10"}, {}),
         Language::English,
         "10 Bytes",
         "3",
         "3 Bytes",
         "3",
         false},
        {"two files selected",
         {},
         ReadOriginalSize({"10", "20", "30"}, {0, 2}),
         Language::English,
         "Too many files",
         "Illegal Syntax",
         "",
         "",
         true},
        {"no file chosen", {}, ReadOriginalSize({"10", "20"}, {}), Language::German, "Keine Datei", "", "", "", true},
        {"custom size in KB",
         {{"SizeIndex", "7"}, {"LastIndivSizeKB", "100"}},
         ReadOriginalSize({"1000000"}, {}),
         Language::English,
         "1.000.000 Bytes",
         "10",
         "102.400 Bytes",
         "102400",
         false},
        {"custom size of 2048 MB",
         {{"SizeIndex", "8"}, {"LastIndivSizeMB", "2048"}},
         ReadOriginalSize({"5000000000"}, {}),
         Language::English,
         "5.000.000.000 Bytes",
         "3",
         "2.147.483.648 Bytes",
         "2147483648",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new store, so values stored by one case never reach the next.
        m_reg = freshStore();
        store(c.stored);
        showWith(c.original, c.language);
        EXPECT_EQ(text("Label3"), c.label3);
        EXPECT_EQ(text("Label1"), c.label1);
        EXPECT_EQ(text("Label8"), c.label8);
        EXPECT_EQ(text("Label9"), c.label9);
        EXPECT_EQ(isRed("Label1"), c.red);
        m_dialog.reject();
    }
}

// Typed values reach the panel at the next tick: 1,000,000 bytes per part out of 3,000,000 gives 3
// parts, and 4 parts gives 750,000 bytes each.
TEST_F(SettingsDialogTest, DisplayFollowsEditsAtTheNextTick) {
    showOneFile("3000000");
    chooseSize(6);
    typeInto(control<QLineEdit>("Edit2"), "1000000");
    m_dialog.Timer1Timer();
    EXPECT_EQ(text("Label1"), "3");
    EXPECT_EQ(text("Label9"), "1000000");

    control<QRadioButton>("RadioButton2")->click();
    typeOver(control<QLineEdit>("Edit3"), "4");
    m_dialog.Timer1Timer();
    EXPECT_EQ(text("Label1"), "4");
    EXPECT_EQ(text("Label9"), "750000");
}

TEST_F(SettingsDialogTest, NumberOfPartsIsCheckedAtEveryKeystroke) {
    store({{"SplitMode", "2"}});
    showOneFile("1000");
    auto* count = control<QLineEdit>("Edit3");
    const struct {
        QString typed;
        QString shown;
    } cases[] = {
        // The first keystroke "1" is already below the minimum.
        {"15", "25"}, {"999", "999"}, {"1000", "2"}, {"0", "2"},   {"7", "7"},
        {"x", "2"},   {" ", "2"},     {"-3", "23"},  {"12", "22"},
    };
    // Each keystroke is checked on its own. "-3": '-' is no number, so the field becomes "2" and
    // '3' makes "23". "1000": '1' gives "2", then "20", "200" and "2000", which is beyond the
    // limit and falls back to "2".
    for (const auto& c : cases) {
        typeOver(count, c.typed);
        EXPECT_EQ(count->text(), c.shown) << c.typed.toStdString();
        // The field's number is copied into the dialog's settings at each keystroke.
        EXPECT_EQ(m_dialog.settings().fileCountPosition, c.shown.toInt()) << c.typed.toStdString();
    }
    // Emptying the field is a keystroke too.
    typeOver(count, QString());
    // An emptied field falls back to "2" as well.
    EXPECT_EQ(count->text(), "2");
}

// With a 1000-byte file, up from 998 stops at 999, and down goes back one.
TEST_F(SettingsDialogTest, UpDownStepsTheNumberOfPartsWithinItsRange) {
    store({{"SplitMode", "2"}, {"FileCount", "998"}});
    showOneFile("1000");
    const QList<QToolButton*> arrows = control("UpDown1")->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    auto* count = control<QLineEdit>("Edit3");
    arrows[0]->click();
    EXPECT_EQ(count->text(), "999");
    arrows[0]->click();
    EXPECT_EQ(count->text(), "999");
    arrows[1]->click();
    EXPECT_EQ(count->text(), "998");
}

// The Up and Down keys in the count field step it like the arrows. Return there closes as Ok and
// stores the stepped 6. The keypad Enter on a check box also closes as Ok, with the batch box just
// unticked.
TEST_F(SettingsDialogTest, UpDownStepPartCountEnterOk) {
    store({{"SplitMode", "2"}, {"FileCount", "5"}});
    showOneFile("1000");
    auto* count = control<QLineEdit>("Edit3");
    count->setFocus();
    for (const auto& [key, shown] : {std::pair{Qt::Key_Up, "6"}, {Qt::Key_Up, "7"}, {Qt::Key_Down, "6"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(count, &press);
        EXPECT_EQ(count->text(), shown);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(count, &enter);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_FALSE(m_dialog.Cancelled());
    EXPECT_EQ(m_reg.Pop("FileCount"), "6");

    // From a check box too, with the keypad's Enter.
    showOneFile("1000");
    auto* batch = control<QCheckBox>("CheckBox1");
    batch->setFocus();
    batch->click();
    QKeyEvent keypadEnter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::sendEvent(batch, &keypadEnter);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_reg.Pop("BatchFile"), "0");
}

// A single file starts at one part; count mode raises it to two, shows the count group instead of
// the size group and enables the count field and its arrows.
TEST_F(SettingsDialogTest, SwitchingToCountModeTurnsOnePartIntoTwo) {
    showOneFile("1000");
    EXPECT_EQ(control<QLineEdit>("Edit3")->text(), "1");
    EXPECT_FALSE(control("GroupBox4")->isVisible());
    control<QRadioButton>("RadioButton2")->click();
    EXPECT_EQ(control<QLineEdit>("Edit3")->text(), "2");
    EXPECT_TRUE(control("GroupBox4")->isVisible());
    EXPECT_FALSE(control("GroupBox1")->isVisible());
    EXPECT_TRUE(control("Edit3")->isEnabled());
    EXPECT_TRUE(control("UpDown1")->isEnabled());
}

// The custom KB row shows the stored 640 in an editable field with Label2 hidden; a preset shows
// its size in bytes, greyed, with Label2 shown.
TEST_F(SettingsDialogTest, SizeChoiceShowsBytesOrCustom) {
    store({{"LastIndivSizeKB", "640"}});
    showOneFile("1000");
    auto* size = control<QLineEdit>("Edit2");
    chooseSize(7);
    EXPECT_EQ(size->text(), "640");
    EXPECT_TRUE(size->isEnabled());
    EXPECT_FALSE(control("Label2")->isVisible());
    chooseSize(4);
    EXPECT_EQ(size->text(), "679477248");
    EXPECT_FALSE(size->isEnabled());
    EXPECT_TRUE(control("Label2")->isVisible());
}

TEST_F(SettingsDialogTest, LaterPresetsStoredByOwnIndex) {
    showOneFile("9663676416");
    auto* sizes = control<QComboBox>("ComboBox1");
    // The row after the CD-ROMs, picked by its place in the list as a user picks it.
    sizes->setCurrentIndex(6);
    m_dialog.ComboBox1Change();
    EXPECT_EQ(control<QLineEdit>("Edit2")->text(), "4290772992");
    EXPECT_FALSE(control<QLineEdit>("Edit2")->isEnabled());
    pressOk();
    // Row 6 in the list is stored as index 9, not 6.
    EXPECT_EQ(m_reg.Pop("SizeIndex"), "9");
    EXPECT_EQ(m_reg.Pop("Size"), "4290772992");

    // A store written before these presets existed: 6 is still the custom size in bytes.
    store({{"SizeIndex", "6"}, {"LastIndivSizeBytes", "4096"}});
    showOneFile("9663676416");
    // A stored 6 still opens on the custom bytes row, editable, with its stored 4096.
    EXPECT_EQ(sizes->currentText(), "Custom size in Bytes");
    EXPECT_EQ(control<QLineEdit>("Edit2")->text(), "4096");
    EXPECT_TRUE(control<QLineEdit>("Edit2")->isEnabled());
}

TEST_F(SettingsDialogTest, CustomSizeKeptOnLeaveEvenAfterCancel) {
    showOneFile("1000");
    auto* size = control<QLineEdit>("Edit2");
    chooseSize(6);
    // Choosing a custom row puts the focus in the size field, so moving focus to the list below
    // really leaves the field.
    ASSERT_TRUE(size->hasFocus());
    typeInto(size, "4096");
    control("ComboBox1")->setFocus();
    // Leaving the field stores the custom bytes at once.
    EXPECT_EQ(m_reg.Pop("LastIndivSizeBytes"), "4096");

    chooseSize(7);
    typeInto(size, "64");
    m_dialog.reject();
    // The KB value is stored on reject, even though the showing was cancelled.
    EXPECT_EQ(m_reg.Pop("LastIndivSizeKB"), "64");
    // Nothing else was saved.
    EXPECT_EQ(m_reg.Pop("SizeIndex"), "");

    showOneFile("1000");
    chooseSize(6);
    // The custom bytes saved on leaving come back at the next showing.
    EXPECT_EQ(size->text(), "4096");
}

// A cancelled showing stores none of its values, and the next showing starts again at row 0. Ok
// then writes all thirteen values listed below, the custom size in MB both as Size and as
// LastIndivSizeMB.
TEST_F(SettingsDialogTest, OkStoresEveryValueAndCancelStoresNone) {
    showOneFile("1000");
    chooseSize(8);
    typeInto(control<QLineEdit>("Edit2"), "3000");
    control<QCheckBox>("CheckBox1")->click();
    control<QRadioButton>("RadioButton5")->click();
    control<QCheckBox>("CheckBox2")->click();
    m_dialog.reject();
    EXPECT_EQ(m_reg.Pop("SizeIndex"), "");
    EXPECT_EQ(m_reg.Pop("BatchFile"), "");

    showOneFile("1000");
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentIndex(), 0);
    chooseSize(8);
    // typeOver replaces whatever the custom field was shown with, so the stored size is exactly
    // 3000.
    typeOver(control<QLineEdit>("Edit2"), "3000");
    control<QCheckBox>("CheckBox1")->click();
    control<QRadioButton>("RadioButton5")->click();
    control<QCheckBox>("CheckBox2")->click();
    control<QCheckBox>("CheckBox10")->click();
    control<QCheckBox>("VerifyWrittenBox")->click();
    control<QSpinBox>("RecoveryPartsBox")->setValue(2);
    control<QRadioButton>("RadioButton2")->click();
    pressOk();
    EXPECT_FALSE(m_dialog.isVisible());
    const QMap<QString, QString> expected = {
        {"SplitMode", "2"},        {"SizeIndex", "8"},  {"Size", "3000"},           {"LastIndivSizeMB", "3000"},
        {"FileCount", "2"},        {"BatchFile", "0"},  {"BatchDelSplitFile", "1"}, {"BatchDelItself", "1"},
        {"DeleteSplitFiles", "1"}, {"KitFileAsk", "3"}, {"ChecksumFile", "0"},      {"RecoveryParts", "2"},
        {"VerifyWritten", "1"},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(m_reg.Pop(it.key()), it.value()) << it.key().toStdString();
}

// The recovery box counts parts or a percentage of fine slices; each choice keeps its own value,
// and the stored percentage above 0 is what makes a split write fine slices.
TEST_F(SettingsDialogTest, RecoveryIsChosenAsPartsOrAsPercent) {
    // Stores three recovery parts before showing; with no percentage stored, the dialog opens in
    // parts mode.
    m_reg.Push("RecoveryParts", "3");
    showOneFile("1000");
    auto* box = control<QSpinBox>("RecoveryPartsBox");
    EXPECT_TRUE(control<QRadioButton>("RecoveryByPartsButton")->isChecked());
    EXPECT_EQ(box->value(), 3);
    // Switching to percent shows DefaultRecoveryPercent within 1..100, not the part count.
    control<QRadioButton>("RecoveryByPercentButton")->click();
    EXPECT_EQ(box->value(), DefaultRecoveryPercent);
    EXPECT_EQ(box->minimum(), 1);
    EXPECT_EQ(box->maximum(), 100);
    box->setValue(25);
    pressOk();
    EXPECT_EQ(m_reg.Pop("RecoveryPercent"), "25");
    EXPECT_EQ(m_reg.Pop("RecoveryParts"), "3");

    showOneFile("1000");
    EXPECT_TRUE(control<QRadioButton>("RecoveryByPercentButton")->isChecked());
    EXPECT_EQ(box->value(), 25);
    control<QRadioButton>("RecoveryByPartsButton")->click();
    EXPECT_EQ(box->value(), 3);
    EXPECT_EQ(box->maximum(), MaxRecoveryParts);
    pressOk();
    // Choosing parts stores the percentage as 0 and keeps the part count.
    EXPECT_EQ(m_reg.Pop("RecoveryPercent"), "0");
    EXPECT_EQ(m_reg.Pop("RecoveryParts"), "3");
}

// A folder sits where the settings file should be, so the write fails. The handler collects the
// failures, and one Ok gives a single report naming several values and the store path.
TEST_F(SettingsDialogTest, AStoreThatCannotBeWrittenIsReportedOncePerOk) {
    // A folder where the settings file should be.
    ASSERT_TRUE(QDir().mkpath(m_reg.storePath()));
    std::vector<TBRegWriteFailure> failures;
    TBReg::setWriteFailureHandler([&](const TBRegWriteFailure& failure) { failures.push_back(failure); });
    showOneFile("1000");
    chooseSize(8);
    typeOver(control<QLineEdit>("Edit2"), "3000");
    pressOk();
    // The handler and the folder are removed before the assertions, so an ASSERT that returns
    // early does not leave them behind.
    TBReg::setWriteFailureHandler({});
    QDir(m_reg.storePath()).removeRecursively();

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].valueNames.contains(QStringLiteral("LastIndivSizeMB")));
    EXPECT_TRUE(failures[0].valueNames.contains(QStringLiteral("KitFileAsk")));
    EXPECT_EQ(failures[0].storePath, m_reg.storePath());
}

// Ticking batch greys the delete options and the shell-script box but keeps their ticks. Unticking
// enables them again, and the script tick set before batch is stored on Ok.
TEST_F(SettingsDialogTest, DependentOptionsGreyKeepState) {
    store({{"BatchDelSplitFile", "0"}, {"ShellScript", "0"}});
    showOneFile("1000");
    auto* batch = control<QCheckBox>("CheckBox1");
    auto* deleteParts = control<QCheckBox>("CheckBox3");
    auto* deleteItself = control<QCheckBox>("CheckBox4");
    auto* script = control<QCheckBox>("ShellScriptBox");
    EXPECT_FALSE(script->isChecked());
    script->click();
    batch->click();
    EXPECT_FALSE(deleteParts->isEnabled());
    EXPECT_FALSE(deleteItself->isEnabled());
    EXPECT_FALSE(script->isEnabled());
    EXPECT_FALSE(deleteParts->isChecked());
    EXPECT_TRUE(deleteItself->isChecked());
    EXPECT_TRUE(script->isChecked());
    batch->click();
    EXPECT_TRUE(deleteParts->isEnabled());
    EXPECT_TRUE(script->isEnabled());
    EXPECT_FALSE(deleteParts->isChecked());
    pressOk();
    EXPECT_EQ(m_reg.Pop(QStringLiteral("ShellScript")), QStringLiteral("1"));
}

// Showing again reloads from the store, so changes left by a cancel are dropped and the settings
// equal those loaded from the store.
TEST_F(SettingsDialogTest, ShowingAgainDiscardsWhatCancelLeftBehind) {
    showOneFile("1000");
    control<QRadioButton>("RadioButton2")->click();
    control<QCheckBox>("CheckBox1")->click();
    m_dialog.reject();
    showOneFile("1000");
    EXPECT_TRUE(control<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(m_dialog.settings(), LoadSettings(m_reg));
}

// Ok creates or removes launchers to match the boxes, and cancel leaves them as they are. A
// launcher file deleted by hand shows unchecked at the next showing, because the boxes follow the
// launchers that exist.
TEST_F(SettingsDialogTest, LauncherBoxesShowAndDecideWhichLaunchersExist) {
    m_dialog.setProgramFolder(QStringLiteral("/opt/brimvale/"));
    showOneFile("1000");
    auto* desktop = control<QCheckBox>("CheckBox6");
    EXPECT_FALSE(desktop->isChecked());
    EXPECT_FALSE(control("CheckBox7")->isEnabled());
    desktop->click();
    control<QCheckBox>("CheckBox5")->click();
    pressOk();
    EXPECT_TRUE(ShellShortcuts::exists(ShortcutKind::Desktop));
    EXPECT_TRUE(ShellShortcuts::exists(ShortcutKind::SendTo));
    EXPECT_FALSE(ShellShortcuts::exists(ShortcutKind::StartMenu));

    // Cancel touches no launcher, whatever the boxes show.
    showOneFile("1000");
    EXPECT_TRUE(desktop->isChecked());
    desktop->click();
    control<QCheckBox>("CheckBox8")->click();
    m_dialog.reject();
    EXPECT_TRUE(ShellShortcuts::exists(ShortcutKind::Desktop));
    EXPECT_FALSE(ShellShortcuts::exists(ShortcutKind::StartMenu));

    showOneFile("1000");
    desktop->click();
    pressOk();
    EXPECT_FALSE(ShellShortcuts::exists(ShortcutKind::Desktop));
    EXPECT_TRUE(ShellShortcuts::exists(ShortcutKind::SendTo));

    // A launcher deleted by hand shows unchecked at the next showing.
    ASSERT_TRUE(QFile::remove(ShellShortcuts::launcherPath(ShortcutKind::SendTo)));
    showOneFile("1000");
    EXPECT_FALSE(control<QCheckBox>("CheckBox5")->isChecked());
}

// The list always has sixteen entries; some captions, such as the desktop box and the shell group,
// are the same in both languages.
TEST_F(SettingsDialogTest, CaptionsFollowLanguage) {
    const struct {
        Language language;
        QString title, sendTo, quickLaunch, startMenu, firstChoice, seventhChoice, lastChoice, sizeGroup;
    } cases[] = {
        {Language::English, "Settings", "Activite", "Quick Launch Bar", "Startmenu", "3,5'' Floppy (1.38MB)",
         "FAT32 drive (4092 MiB)", "Custom size in MB", " Size :"},
        {Language::German, "Einstellungen", "Aktivieren", "Schnellstartleiste", "Startmenü", "3,5'' Diskette (1.38MB)",
         "FAT32-Laufwerk (4092 MiB)", "Individuell in MB", " Größe :"},
    };
    for (const auto& c : cases) {
        showWith(OriginalSize(), c.language);
        EXPECT_EQ(m_dialog.windowTitle(), c.title);
        EXPECT_EQ(control<QCheckBox>("CheckBox5")->text(), c.sendTo);
        EXPECT_EQ(control<QCheckBox>("CheckBox6")->text(), "Windows Dektop");
        EXPECT_EQ(control<QCheckBox>("CheckBox7")->text(), c.quickLaunch);
        EXPECT_EQ(control<QCheckBox>("CheckBox8")->text(), c.startMenu);
        EXPECT_EQ(control<QGroupBox>("GroupBox1")->title(), c.sizeGroup);
        EXPECT_EQ(control<QGroupBox>("GroupBox7")->title(), "Shellintegration : ");
        const auto* sizes = control<QComboBox>("ComboBox1");
        ASSERT_EQ(sizes->count(), 16);
        EXPECT_EQ(sizes->itemText(0), c.firstChoice);
        EXPECT_EQ(sizes->itemText(6), c.seventhChoice);
        EXPECT_EQ(sizes->itemText(15), c.lastChoice);
        m_dialog.reject();
    }
}

// The first file's header separates by semicolons and quotes a comma; the second header holds both
// a semicolon and a comma.
TEST_F(SettingsDialogTest, RowsAndCsvFollowTheToolsRulesAndAreStored) {
    QTemporaryDir folder;
    const QString semicolons = folder.filePath(QStringLiteral("data.csv"));
    const QString ambiguous = folder.filePath(QStringLiteral("mixed.csv"));
    for (const auto& [path, bytes] :
         {std::pair{semicolons, QByteArray("id;\"a,b\";c\n1;2;3\n")}, std::pair{ambiguous, QByteArray("id;a,b\n")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    m_dialog.setOriginalFile(semicolons);
    showOneFile("18");
    auto* linesWhole = control<QCheckBox>("LinesWholeBox");
    auto* csv = control<QCheckBox>("CsvBox");
    auto* delimiter = control<QComboBox>("CsvDelimiterBox");
    EXPECT_TRUE(linesWhole->isEnabled());
    EXPECT_FALSE(delimiter->isEnabled());
    EXPECT_FALSE(control("RowsGroup")->isVisible());

    // By rows and as CSV the parts end at lines whatever the box holds: it shows so, greyed.
    control<QRadioButton>("RowsModeButton")->click();
    EXPECT_TRUE(control("RowsGroup")->isVisible());
    EXPECT_FALSE(control("GroupBox1")->isVisible());
    EXPECT_TRUE(linesWhole->isChecked());
    EXPECT_FALSE(linesWhole->isEnabled());
    typeOver(control<QLineEdit>("RowsEdit"), "250000");
    csv->click();
    EXPECT_TRUE(delimiter->isEnabled());
    EXPECT_EQ(delimiter->currentText(), "Semicolon (;)");
    EXPECT_TRUE(control("CsvDelimiterHint")->isVisible());
    m_dialog.Timer1Timer();
    // Rows mode has no part count, so Label1 is empty, while the panel names the row count and the
    // detected delimiter.
    EXPECT_EQ(text("LinesValue"), "every 250.000 records; CSV, semicolon");
    EXPECT_EQ(text("Label1"), "");
    pressOk();
    const QMap<QString, QString> expected{
        {"SplitMode", "3"}, {"RowsPerPart", "250000"}, {"CsvParts", "1"}, {"CsvDelimiter", "2"}, {"LinesWhole", "0"}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(m_reg.Pop(it.key()), it.value()) << it.key().toStdString();

    // A header with two separators keeps the user's choice; off again, the box has its own state.
    m_dialog.setOriginalFile(ambiguous);
    showOneFile("7");
    EXPECT_TRUE(control<QRadioButton>("RowsModeButton")->isChecked());
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the test
    // emits it as a user's choice would.
    delimiter->setCurrentIndex(2);
    emit delimiter->activated(2);
    csv->click();
    csv->click();
    // With a header holding two separators, the user's Tab is kept through turning CSV off and on,
    // and no hint is shown.
    EXPECT_EQ(delimiter->currentText(), "Tab");
    EXPECT_FALSE(control("CsvDelimiterHint")->isVisible());
    control<QRadioButton>("RadioButton1")->click();
    csv->click();
    EXPECT_FALSE(linesWhole->isChecked());
    EXPECT_TRUE(linesWhole->isEnabled());
    EXPECT_FALSE(delimiter->isEnabled());
    pressOk();
    // Tab is stored as 3; leaving rows mode with CSV off stores size mode and CsvParts 0.
    EXPECT_EQ(m_reg.Pop("CsvDelimiter"), "3");
    EXPECT_EQ(m_reg.Pop("CsvParts"), "0");
    EXPECT_EQ(m_reg.Pop("SplitMode"), "1");

    // Shown with CSV on, the dialog shows the delimiter the split will take from the header.
    store({{"CsvParts", "1"}, {"CsvDelimiter", "1"}});
    m_dialog.setOriginalFile(semicolons);
    showOneFile("18");
    EXPECT_EQ(delimiter->currentText(), "Semicolon (;)");
    EXPECT_TRUE(control("CsvDelimiterHint")->isVisible());
}

// The panel says where parts end, with dots between thousands. With CSV on and no delimiter
// stored, it shows comma. In rows mode Label1 is empty, and a row count of "x" gives "Illegal
// Syntax".
TEST_F(SettingsDialogTest, ThePanelSaysWherePartsEnd) {
    const struct {
        QMap<QString, QString> stored;
        Language language;
        QString where;
        QString label1;
    } cases[] = {
        {{}, Language::English, "at the part size", "3"},
        {{{"LinesWhole", "1"}}, Language::German, "an Zeilenenden", "3"},
        {{{"SplitMode", "3"}, {"RowsPerPart", "1000"}}, Language::German, "je 1.000 Zeilen", ""},
        {{{"CsvParts", "1"}, {"CsvDelimiter", "3"}}, Language::English, "where records end; CSV, tab", "3"},
        {{{"SplitMode", "3"}, {"RowsPerPart", "1000"}, {"CsvParts", "1"}},
         Language::German,
         "je 1.000 Datensätze; CSV, Komma",
         ""},
        {{{"SplitMode", "3"}, {"RowsPerPart", "x"}}, Language::English, "every x lines", "Illegal Syntax"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.toStdString());
        m_reg = freshStore();
        store(c.stored);
        showWith(ReadOriginalSize({"3000000"}, {}), c.language);
        EXPECT_EQ(text("LinesValue"), c.where);
        EXPECT_EQ(text("Label1"), c.label1);
        m_dialog.reject();
    }
}
