/*
 * Checks how split settings travel between a TBReg store and SplitSettings. It covers the defaults
 * of an empty store, the fallbacks for stored texts that are out of range or not numbers, and the
 * exact key and text SaveSettings writes for each value. It also covers custom sizes remembered
 * per unit and the row and CSV options. Fixture tests write raw strings with Push, call
 * LoadSettings and compare fields, or save and read keys back with Pop. The free tests check
 * CheckedFileCount and RowsPerPart on typed text with no store at all.
 */
#include "settings/SplitSettings.h"
#include "core/TBReg.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Every test gets a store of its own, so values never leak from one test into another.
class SplitSettingsTest : public ::testing::Test {
protected:
    // The counter is static, so the first test gets store SettingsModel1, the next SettingsModel2,
    // and so on within one run.
    SplitSettingsTest() {
        static int storeNumber = 0;
        m_reg = TBReg(QStringLiteral("SettingsModel%1").arg(++storeNumber), QStringLiteral("BrimvaleTest"));
    }

    // Writes each value as raw text, so loading can be tested on anything a store might hold, not
    // only what SaveSettings writes.
    void store(const QMap<QString, QString>& values) const {
        for (auto it = values.begin(); it != values.end(); ++it)
            m_reg.Push(it.key(), it.value());
    }

    TBReg m_reg;
};

// Nothing has been stored, so each field must come out as its load default.
TEST_F(SplitSettingsTest, FreshStoreGivesTheDefaultsAndAUsablePreset) {
    const SplitSettings settings = LoadSettings(m_reg);
    EXPECT_EQ(settings.splitMode, SplitMode::BySize);
    EXPECT_EQ(settings.sizeIndex, 0);
    // "Size" was never stored, yet the preset's byte count is in force.
    EXPECT_EQ(settings.sizeText, QStringLiteral("1457664"));
    EXPECT_EQ(settings.fileCountText, QStringLiteral("1"));
    EXPECT_TRUE(settings.batchFile);
    EXPECT_TRUE(settings.batchDeleteParts);
    EXPECT_TRUE(settings.batchDeleteItself);
    EXPECT_TRUE(settings.shellScript);
    EXPECT_TRUE(settings.checksumFile);
    EXPECT_EQ(settings.joinOrder, JoinOrderPolicy::AskWhenUnclear);
    EXPECT_FALSE(settings.deleteSplitFiles);
}

TEST_F(SplitSettingsTest, SizeIndexAndSizeTextFallBackAsStored) {
    struct Case {
        QString sizeIndex;
        int expectedIndex;
        QString expectedSizeText;
    };
    // An index text that is not a whole number from 0 to 15 falls back to 0, and 08 still reads as
    // 8. A preset index takes its preset's bytes and ignores the stored Size of 999. Indexes 6, 7
    // and 8 take LastIndivSizeBytes, KB and MB respectively.
    const Case cases[] = {
        {"16", 0, "1457664"},
        {"-1", 0, "1457664"},
        {"x", 0, "1457664"},
        {"3x", 0, "1457664"},
        {"", 0, "1457664"},
        {"1", 1, "1247899"},
        {"2", 2, "100348723"},
        {"3", 3, "257425408"},
        {"4", 4, "679477248"},
        {"5", 5, "731906048"},
        {"6", 6, "1234"},
        {"7", 7, "100"},
        {"8", 8, "1,5"},
        {"08", 8, "1,5"},
        // The later presets come after the custom units, so an older store reads as it always did.
        {"9", 9, "4290772992"},
        {"12", 12, "24159191040"},
        {"15", 15, "10485760"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeIndex.toStdString());
        // One store serves every case, so all five keys are written each round to overwrite the
        // previous case's values.
        store({{"SizeIndex", c.sizeIndex},
               {"Size", "999"},
               {"LastIndivSizeBytes", "1234"},
               {"LastIndivSizeKB", "100"},
               {"LastIndivSizeMB", "1,5"}});
        const SplitSettings settings = LoadSettings(m_reg);
        EXPECT_EQ(settings.sizeIndex, c.expectedIndex);
        EXPECT_EQ(settings.sizeText, c.expectedSizeText);
    }
}

TEST_F(SplitSettingsTest, FileCountAcceptsOnlyWholeNumbersBelowAThousand) {
    struct Case {
        QString stored;
        QString text;
        int position;
    };
    // A stored count from 1 to 999 keeps its text, with its number as position: 007 gives 7. But 1
    // keeps its text and gets position 2. Anything else, such as 0, 1000, a sign, a letter, a
    // space or nothing, falls back to text 1 at position 2.
    const Case cases[] = {
        {"5", "5", 5},    {"999", "999", 999}, {"007", "007", 7}, {"1", "1", 2},   {"0", "1", 2},
        {"1000", "1", 2}, {"-3", "1", 2},      {"12a", "1", 2},   {" 12", "1", 2}, {"", "1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        store({{"FileCount", c.stored}});
        const SplitSettings settings = LoadSettings(m_reg);
        EXPECT_EQ(settings.fileCountText, c.text);
        EXPECT_EQ(settings.fileCountPosition, c.position);
    }
}

TEST_F(SplitSettingsTest, CheckBoxesAndGroupsFallBackOnUnknownTexts) {
    // Check boxes read only 0 and 1. An unknown text such as yes gives the box's default, true for
    // BatchDelSplitFile, rather than a guess. KitFileAsk 3 means NeverAsk.
    store({{"BatchFile", "0"},
           {"BatchDelSplitFile", "yes"},
           {"BatchDelItself", "0"},
           {"ShellScript", "0"},
           {"DeleteSplitFiles", "1"},
           {"ChecksumFile", "0"},
           {"KitFileAsk", "3"}});
    SplitSettings settings = LoadSettings(m_reg);
    EXPECT_FALSE(settings.checksumFile);
    EXPECT_FALSE(settings.batchFile);
    EXPECT_TRUE(settings.batchDeleteParts);
    EXPECT_FALSE(settings.batchDeleteItself);
    EXPECT_FALSE(settings.shellScript);
    EXPECT_TRUE(settings.deleteSplitFiles);
    EXPECT_EQ(settings.joinOrder, JoinOrderPolicy::NeverAsk);

    // KitFileAsk 2 means AlwaysAsk, while 7 is unknown and gives AskWhenUnclear. Over values
    // already stored, true and no still fall back to the defaults: false for DeleteSplitFiles and
    // true for ChecksumFile.
    store({{"KitFileAsk", "2"}});
    EXPECT_EQ(LoadSettings(m_reg).joinOrder, JoinOrderPolicy::AlwaysAsk);
    store({{"KitFileAsk", "7"}, {"DeleteSplitFiles", "true"}, {"ChecksumFile", "no"}});
    settings = LoadSettings(m_reg);
    EXPECT_TRUE(settings.checksumFile);
    EXPECT_EQ(settings.joinOrder, JoinOrderPolicy::AskWhenUnclear);
    EXPECT_FALSE(settings.deleteSplitFiles);
}

TEST_F(SplitSettingsTest, RecoveryPartsAreAWholeNumberOrNone) {
    // With nothing stored, the recovery part text is 0.
    EXPECT_EQ(LoadSettings(m_reg).recoveryPartsText, QStringLiteral("0"));
    const struct {
        const char* stored;
        const char* text;
        int count;
    } cases[] = {{"2", "2", 2},   {"0", "0", 0}, {"32768", "32768", 32768}, {"32769", "0", 0}, {"-1", "0", 0},
                 {"two", "0", 0}, {"", "0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store({{"RecoveryParts", c.stored}});
        const SplitSettings settings = LoadSettings(m_reg);
        EXPECT_EQ(settings.recoveryPartsText, QString::fromLatin1(c.text));
        EXPECT_EQ(RecoveryPartCount(settings), c.count);
    }
}

TEST_F(SplitSettingsTest, CountModeTurnsASinglePartIntoTwo) {
    // SplitMode 2 is count mode, where a stored count of 1 is raised to 2 on load.
    store({{"SplitMode", "2"}, {"FileCount", "1"}});
    SplitSettings settings = LoadSettings(m_reg);
    EXPECT_EQ(settings.splitMode, SplitMode::ByCount);
    EXPECT_EQ(settings.fileCountText, QStringLiteral("2"));
    EXPECT_EQ(settings.fileCountPosition, 2);

    // In size mode the stored 7 is kept as it is. Switching to count mode leaves it alone because
    // it is already above one.
    store({{"SplitMode", "0"}, {"FileCount", "7"}});
    settings = LoadSettings(m_reg);
    EXPECT_EQ(settings.splitMode, SplitMode::BySize);
    ApplySplitMode(settings, SplitMode::ByCount);
    EXPECT_EQ(settings.fileCountText, QStringLiteral("7"));
}

// Values are saved as they stand, even the text abc, with booleans as 0 or 1 and AlwaysAsk as 2.
TEST_F(SplitSettingsTest, SaveWritesEveryValueAsItStandsAndLoadsItBack) {
    SplitSettings settings;
    settings.splitMode = SplitMode::ByCount;
    settings.sizeIndex = 6;
    settings.sizeText = QStringLiteral("abc"); // not a number, stored unchanged
    settings.lastIndivSizeBytes = QStringLiteral("abc");
    settings.fileCountText = QStringLiteral("12");
    settings.fileCountPosition = 12;
    settings.batchFile = false;
    settings.batchDeleteParts = false;
    settings.batchDeleteItself = true;
    settings.shellScript = false;
    settings.joinOrder = JoinOrderPolicy::AlwaysAsk;
    settings.deleteSplitFiles = true;
    settings.checksumFile = false;
    settings.recoveryPartsText = QStringLiteral("3");
    SaveSettings(m_reg, settings);

    const QMap<QString, QString> expected{
        {"SplitMode", "2"},  {"SizeIndex", "6"},         {"Size", "abc"},         {"FileCount", "12"},
        {"BatchFile", "0"},  {"BatchDelSplitFile", "0"}, {"BatchDelItself", "1"}, {"DeleteSplitFiles", "1"},
        {"KitFileAsk", "2"}, {"ShellScript", "0"},       {"ChecksumFile", "0"},   {"RecoveryParts", "3"},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(m_reg.Pop(it.key()), it.value()) << it.key().toStdString();
    // The remembered custom size is written only when the size box is left.
    EXPECT_EQ(m_reg.Pop(QStringLiteral("LastIndivSizeBytes")), QString());

    // Index 6 loads its size text from LastIndivSizeBytes rather than Size. Pushing abc there lets
    // the loaded settings equal the saved ones field by field.
    m_reg.Push(QStringLiteral("LastIndivSizeBytes"), QStringLiteral("abc"));
    EXPECT_EQ(LoadSettings(m_reg), settings);
}

// Choosing a custom unit fills sizeText with that unit's remembered text, or with an empty string
// when none is stored. RememberCustomSize writes the current text under the chosen unit's key, as
// the KB and MB steps here show.
TEST_F(SplitSettingsTest, CustomSizesAreRememberedPerUnit) {
    SplitSettings settings = LoadSettings(m_reg);
    ApplySizeChoice(settings, CustomKBIndex);
    EXPECT_EQ(settings.sizeText, QString());
    settings.sizeText = QStringLiteral("100");
    RememberCustomSize(m_reg, settings);
    EXPECT_EQ(m_reg.Pop(QStringLiteral("LastIndivSizeKB")), QStringLiteral("100"));

    ApplySizeChoice(settings, CustomMBIndex);
    settings.sizeText = QStringLiteral("2048");
    RememberCustomSize(m_reg, settings);
    ApplySizeChoice(settings, 4);
    EXPECT_EQ(settings.sizeText, QStringLiteral("679477248"));
    RememberCustomSize(m_reg, settings); // a preset is never remembered
    EXPECT_EQ(m_reg.Pop(QStringLiteral("LastIndivSizeMB")), QStringLiteral("2048"));

    ApplySizeChoice(settings, CustomKBIndex);
    EXPECT_EQ(settings.sizeText, QStringLiteral("100"));
    ApplySizeChoice(settings, CustomBytesIndex);
    EXPECT_EQ(settings.sizeText, QString());

    // Index 8 is the MB unit, so loading takes the remembered 2048 instead of Size.
    store({{"SizeIndex", "8"}});
    EXPECT_EQ(LoadSettings(m_reg).sizeText, QStringLiteral("2048"));
}

TEST(CheckedFileCount, EveryKeystrokeIsCheckedAtOnce) {
    struct Case {
        QString typed;
        QString shown;
        int position;
    };
    // Typed text that is not a whole number from 2 to 999 shows as 2 at position 2. So typing 1
    // shows 2 at once, and 15 stays 15 at position 15.
    const Case cases[] = {
        {"1", "2", 2}, {"15", "15", 15}, {"999", "999", 999}, {"1000", "2", 2},
        {"", "2", 2},  {"0", "2", 2},    {"1a", "2", 2},      {"-5", "2", 2},
    };
    for (const Case& c : cases) {
        int position = -1;
        EXPECT_EQ(CheckedFileCount(c.typed, position), c.shown) << c.typed.toStdString();
        EXPECT_EQ(position, c.position) << c.typed.toStdString();
    }
}

} // namespace

// With nothing stored, rows per part is 1048575, CSV is off, the delimiter is a comma, and parts
// do not end at lines.
TEST_F(SplitSettingsTest, LineOptionsAreStoredAndFallBackOnUnknownTexts) {
    SplitSettings settings = LoadSettings(m_reg);
    EXPECT_EQ(settings.rowsPerPartText, QStringLiteral("1048575"));
    EXPECT_FALSE(settings.csv);
    EXPECT_EQ(settings.csvDelimiter, CsvDelimiter::Comma);
    EXPECT_FALSE(EndsPartsAtLines(settings));

    settings.splitMode = SplitMode::ByRows;
    settings.rowsPerPartText = QStringLiteral("12a"); // not a number, stored unchanged
    settings.csv = true;
    settings.csvDelimiter = CsvDelimiter::Tab;
    SaveSettings(m_reg, settings);
    // By rows is saved as SplitMode 3 and the Tab delimiter as 3. The row text 12a is kept as
    // typed, and LinesWhole is written as 0.
    const QMap<QString, QString> expected{
        {"SplitMode", "3"}, {"RowsPerPart", "12a"}, {"CsvParts", "1"}, {"CsvDelimiter", "3"}, {"LinesWhole", "0"}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(m_reg.Pop(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(LoadSettings(m_reg), settings);

    // A later program's values read as the defaults, so an older store never stops a load.
    store({{"SplitMode", "4"}, {"CsvParts", "yes"}, {"CsvDelimiter", "0"}, {"RowsPerPart", ""}});
    settings = LoadSettings(m_reg);
    EXPECT_EQ(settings.splitMode, SplitMode::BySize);
    EXPECT_FALSE(settings.csv);
    EXPECT_EQ(settings.csvDelimiter, CsvDelimiter::Comma);
    EXPECT_EQ(settings.rowsPerPartText, QStringLiteral("1048575"));
    store({{"CsvDelimiter", "2"}});
    // A stored delimiter of 2 is the semicolon.
    EXPECT_EQ(DelimiterCharacter(LoadSettings(m_reg).csvDelimiter), ';');
}

// Any whole number of at least one is a row count, even one beyond 32 bits. Zero, a sign, a dot,
// empty text or a leading space gives none.
TEST(RowsPerPart, OnlyAWholeNumberOfAtLeastOneSplits) {
    const struct {
        QString typed;
        std::optional<std::int64_t> rows;
    } cases[] = {
        {"1", 1},
        {"1048575", 1048575},
        {"5000000000", 5000000000},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"1.000", std::nullopt},
        {"", std::nullopt},
        {" 7", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        SplitSettings settings;
        settings.splitMode = SplitMode::ByRows;
        settings.rowsPerPartText = c.typed;
        EXPECT_EQ(RowsPerPart(settings), c.rows);
        // By rows the parts end at lines, whatever the lines box holds.
        EXPECT_TRUE(EndsPartsAtLines(settings));
    }
}
