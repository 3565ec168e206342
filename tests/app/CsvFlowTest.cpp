/*
 * Tests splitting CSV files by rows and by size through the main window and joining the parts
 * back. The fixture stores split settings, lists files, accepts the offered folder, runs the
 * command and reads what m_messages showed. Each answer is queued before the message it answers.
 * The last test checks namedLikeCsvPart alone.
 */
#include "DialogFlowFixture.h"

#include "app/operations/CsvSetGiven.h"
#include "settings/SplitSettings.h"
#include "support/QStringPrinter.h"
#include "texts/LineSplitTexts.h"

#include <QFile>

namespace {

// Semicolons, with quoted fields that hold line breaks, semicolons, commas and doubled quotes: read
// with a comma, the quotes after a semicolon would open no field and the records would be cut.
const QByteArray Header("id;name;note\n");
// Five records, the last without a closing line break; the quoted fields of records 2 and 3 hold a
// semicolon, doubled quotes, a comma and an empty line.
const QByteArray Records[] = {
    "1;Anna;\"line one\nline two\"\n", "2;Bo;\"x;\"\"q\"\"\ny\"\n", "3;C;\"a,b\n\nc\"\n", "4;D;plain\n", "5;E;\"end\"",
};

// Header and records in order: the byte-for-byte reference a join must give back.
QByteArray original() {
    QByteArray bytes = Header;
    for (const QByteArray& record : Records)
        bytes += record;
    return bytes;
}

} // namespace

class CsvFlow : public DialogFlowFixture {
protected:
    // By rows, as CSV with the comma the store offers: the file's header is to tell the semicolon.
    void storeCsvByRows(const QString& rows) {
        // Loaded first so the other stored settings stay as they are; only the four fields below
        // change.
        SplitSettings settings = LoadSettings(store());
        settings.splitMode = SplitMode::ByRows;
        settings.rowsPerPartText = rows;
        settings.csv = true;
        settings.csvDelimiter = CsvDelimiter::Comma;
        SaveSettings(store(), settings);
    }

    // Waits for the runner before clearing the list, so the split has ended and the next step
    // starts from an empty list.
    void splitSource(const QByteArray& bytes = original()) {
        list({sourceFile(QStringLiteral("data.csv"), bytes)});
        proceedInOfferedFolder();
        window().runCommand(MainCommand::Split);
        window().operationRunner().waitForFinished();
        window().fileList()->clearList();
    }

    void join(const QStringList& given) {
        list(given);
        proceedInOfferedFolder();
        press("ToolButton2");
        window().fileList()->clearList();
    }

    QString lineText(LineSplitText text) const { return LineSplitTextById(text, window().language()); }
};

TEST_F(CsvFlow, SplitByRowsTakesTheHeadersDelimiterAndJoinsBackByteForByte) {
    // Two rows a part split the five records into three parts, records 1–2, 3–4 and 5, each
    // starting with the header.
    storeCsvByRows(QStringLiteral("2"));
    // The one Ok is queued before the split for the single message it shows.
    m_messages.answer(MessageAnswer::Ok);
    splitSource();

    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].text, lineText(LineSplitText::NoBatchForCsv));
    EXPECT_EQ(m_messages.shown()[0].flags, MbInformationOk);
    EXPECT_EQ(destinationNames(),
              QStringList({"data-001.csv", "data-002.csv", "data-003.csv", "data.csv.sh", "data.csv.sha256"}));
    EXPECT_EQ(contents(destinationFile("data-001.csv")), Header + Records[0] + Records[1]);
    EXPECT_EQ(contents(destinationFile("data-002.csv")), Header + Records[2] + Records[3]);
    EXPECT_EQ(contents(destinationFile("data-003.csv")), Header + Records[4]);

    // Part 1, any part, or the checksum file alone stands for the set.
    for (const char* given : {"data-001.csv", "data-003.csv", "data.csv.sha256"}) {
        SCOPED_TRACE(given);
        join({destinationFile(QLatin1String(given))});
        // Still one message: a verified join adds none.
        EXPECT_EQ(m_messages.shown().size(), 1u);
        EXPECT_EQ(contents(destinationFile("data.csv")), original());
        EXPECT_EQ(panelText(), "Verified with data.csv.sha256: data.csv");
        // Removed so each given file's join must write the output anew.
        ASSERT_TRUE(QFile::remove(destinationFile("data.csv")));
    }
    window().updateCommandStates();
    expectIdle();
}

TEST_F(CsvFlow, AJoinTakesOnlyWhatTheChecksumFileProves) {
    storeCsvByRows(QStringLiteral("2"));
    m_messages.answer(MessageAnswer::Ok);
    splitSource();
    const QString checksums = destinationFile("data.csv.sha256");
    // A part numbered 4 that the checksum file does not list, and a file named like a part of a
    // set that has no checksum file.
    const QString stray = sourceFile(QStringLiteral("data-004.csv"), Header + Records[4]);
    const QString lookalike = sourceFile(QStringLiteral("other-001.csv"), Header);

    // The expected checksum file is named from the part's name: other-001.csv gives
    // other.csv.sha256 in the same folder.
    const struct {
        const char* what;
        QStringList given;
        QString told;
    } cases[] = {
        {"a part and a file the checksum file does not list",
         {destinationFile("data-001.csv"), stray},
         lineText(LineSplitText::CsvPartOutsideSet).arg(stray, checksums)},
        {"a name alone proves nothing",
         {lookalike},
         lineText(LineSplitText::CsvPartWithoutSet)
             .arg(lookalike, QDir(m_folder.path()).filePath(QStringLiteral("other.csv.sha256")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted before each case, so each refused join must add exactly one message.
        const std::size_t before = m_messages.shown().size();
        m_messages.answer(MessageAnswer::Ok);
        join(c.given);
        ASSERT_EQ(m_messages.shown().size(), before + 1);
        EXPECT_EQ(m_messages.shown().back().text, c.told);
        EXPECT_FALSE(QFile::exists(destinationFile("data.csv")));
    }

    // A part whose bytes changed: the join ends, and nothing takes the original's name.
    QFile part(destinationFile("data-002.csv"));
    ASSERT_TRUE(part.open(QIODevice::ReadWrite));
    // One byte two before the end is overwritten, so the part keeps its size but no longer matches
    // its checksum.
    part.seek(part.size() - 2);
    part.write("X");
    part.close();
    // Two answers: one for the message naming the changed part, one for the Cancelled message
    // after it.
    m_messages.answer(MessageAnswer::Ok);
    m_messages.answer(MessageAnswer::Ok);
    join({destinationFile("data-001.csv")});
    EXPECT_TRUE(m_messages.shown().back().text == message(MainText::Cancelled));
    EXPECT_TRUE(m_messages.shown()[m_messages.shown().size() - 2].text.contains(destinationFile("data-002.csv")));
    EXPECT_FALSE(QFile::exists(destinationFile("data.csv")));
    // All five split outputs are still there, and nothing else was added.
    EXPECT_EQ(destinationNames().size(), 5);
}

TEST_F(CsvFlow, ARecordLongerThanThePartSizeGetsAPartOfItsOwnAndTheUserHearsIt) {
    SplitSettings settings = LoadSettings(store());
    settings.sizeIndex = CustomBytesIndex;
    settings.sizeText = QStringLiteral("40");
    settings.lastIndivSizeBytes = settings.sizeText;
    settings.csv = true;
    settings.batchFile = false;
    SaveSettings(store(), settings);
    // The custom size is also pushed directly under LastIndivSizeBytes, besides the settings' own
    // field.
    store().Push(QStringLiteral("LastIndivSizeBytes"), settings.sizeText);
    m_messages.answer(MessageAnswer::Ok);
    // The header is 13 bytes and record 1 is 6, so part 1 holds 19. Record 2 alone is 68, so with
    // the header it makes an 81-byte part 2, over the 40-byte limit. Record 3 makes part 3.
    const QByteArray bytes = Header + "1;a;b\n2;b;\"" + QByteArray(60, 'x') + "\n\"\n3;c;d\n";
    splitSource(bytes);

    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_TRUE(m_messages.shown()[0].text.startsWith("These parts are larger than 40 bytes"));
    EXPECT_TRUE(m_messages.shown()[0].text.contains("data-002.csv"));
    EXPECT_EQ(destinationNames(), QStringList({"data-001.csv", "data-002.csv", "data-003.csv", "data.csv.sha256"}));
    join({destinationFile("data-001.csv")});
    EXPECT_EQ(contents(destinationFile("data.csv")), bytes);
}

TEST_F(CsvFlow, StopEndsTheJoinWithoutAnOutputAndKeepsEveryPart) {
    // Large enough that the join is still copying when Stop is pressed right after it starts.
    QByteArray big = Header;
    // Each record is 69 bytes, so about 729,444 of them reach 48 MiB, and 250000 rows a part give
    // three parts.
    const QByteArray record = "7;" + QByteArray(60, 'y') + ";\"z\nz\"\n";
    while (big.size() < 48 * 1024 * 1024)
        big += record;
    storeCsvByRows(QStringLiteral("250000"));
    m_messages.answer(MessageAnswer::Ok);
    splitSource(big);
    const QStringList before = destinationNames();
    ASSERT_EQ(before.first(), "data-001.csv");

    list({destinationFile("data-001.csv")});
    proceedInOfferedFolder();
    window().toolButton("ToolButton2")->click();
    // Busy right after the click shows the join is still running when Stop is pressed.
    ASSERT_TRUE(m_state.Busy.load());
    m_messages.answer(MessageAnswer::Ok);
    window().toolButton("ToolButton6")->click();
    window().operationRunner().waitForFinished();

    expectStoppedLast();
    // Fewer bytes counted than the source holds shows the join stopped before the end.
    EXPECT_LT(m_state.ByteCounter.load(), big.size());
    // The parts are unchanged and no joined file was added.
    EXPECT_EQ(destinationNames(), before);
    EXPECT_FALSE(m_state.Busy.load());
}

TEST_F(CsvFlow, ASplitThatCannotKeepItsRecordsWholeIsRefusedBeforeWriting) {
    // With 30-byte parts, the 13-byte header and the 27-byte record 1 make 40, so not even one
    // record fits.
    const struct {
        const char* what;
        SplitMode mode;
        QString rows;
        QString told;
    } cases[] = {
        {"parts smaller than the header and the first record", SplitMode::BySize, "5",
         LineSplitTextById(LineSplitText::SizeBelowFirstRecord, Language::English).arg(30)},
        {"rows that are no number", SplitMode::ByRows, "0",
         LineSplitTextById(LineSplitText::RowsNotANumber, Language::English).arg("0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SplitSettings settings = LoadSettings(store());
        settings.splitMode = c.mode;
        settings.rowsPerPartText = c.rows;
        settings.sizeIndex = CustomBytesIndex;
        settings.sizeText = settings.lastIndivSizeBytes = QStringLiteral("30");
        settings.csv = true;
        SaveSettings(store(), settings);
        store().Push(QStringLiteral("LastIndivSizeBytes"), settings.sizeText);
        if (c.mode == SplitMode::BySize)
            proceedInOfferedFolder();
        m_messages.answer(MessageAnswer::Ok);
        const std::size_t before = m_messages.shown().size();
        list({sourceFile(QStringLiteral("data.csv"), original())});
        window().runCommand(MainCommand::Split);
        window().operationRunner().waitForFinished();
        window().fileList()->clearList();
        ASSERT_EQ(m_messages.shown().size(), before + 1);
        EXPECT_EQ(m_messages.shown().back().text, c.told);
        // Refused before writing: the destination stays empty.
        EXPECT_TRUE(destinationNames().isEmpty());
        EXPECT_FALSE(m_state.Busy.load());
    }
}

TEST(CsvSetGiven, OnlyACsvFilesPartNameAsksForASetByItsNameAlone) {
    // A hyphen, three or more digits and a .csv extension in any letter case make a part name; two
    // digits, another extension, an empty stem or no extension do not.
    const struct {
        const char* path;
        bool namedLikePart;
    } cases[] = {
        {"/d/data-001.csv", true},  {"/d/DATA-012.CSV", true}, {"data-1000.csv", true}, {"/d/data-01.csv", false},
        {"/d/video-001.ts", false}, {"/d/data.csv", false},    {"/d/-001.csv", false},  {"/d/data-001", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namedLikeCsvPart(c.path), c.namedLikePart) << c.path;
}
