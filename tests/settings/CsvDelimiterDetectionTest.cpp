/*
 * Checks the CSV delimiter detection two ways. The first is a table of byte strings, each with a
 * flag saying whether it is the whole input. The second is real files in a temporary folder, along
 * with a missing path, a folder and a FIFO. Each case expects either the one separator found in
 * the header or no answer. There is no answer when the header has no separator, more than one
 * kind, a quote never closed, or may run on past the bytes given.
 */
#include "settings/CsvDelimiterDetection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Only the header line decides. Later records may hold other separators, quoted fields may hide
// commas, line breaks and doubled quotes, and a leading UTF-8 byte order mark still gives the
// header's own separator.
TEST(CsvDelimiterDetection, OnlyTheOneSeparatorOutsideQuotesInTheHeaderCounts) {
    const struct {
        const char* what;
        QByteArray text;
        // whole says whether text is all the input. With true, a header lacking its line break
        // still counts, so a\tb gives Tab. With false, a;b;c gives no answer because the header
        // may go on.
        bool whole;
        std::optional<CsvDelimiter> detected;
    } cases[] = {
        {"comma", "id,name,amount\n1,a,2\n", true, CsvDelimiter::Comma},
        {"semicolon, commas in later records", "id;name;amount\r\n1;a,b;2,5\r\n", true, CsvDelimiter::Semicolon},
        {"tab", "id\tname\tamount\n", true, CsvDelimiter::Tab},
        {"quoted commas in a semicolon header", "\"a,b\";\"c,d\";e\n", true, CsvDelimiter::Semicolon},
        {"quoted line break and doubled quote", "\"x\"\"\n,y\";z\n1;2\n", true, CsvDelimiter::Semicolon},
        {"a UTF-8 BOM first", "\xEF\xBB\xBFid;name\n", true, CsvDelimiter::Semicolon},
        {"a header without its line break, whole", "a\tb", true, CsvDelimiter::Tab},
        {"ambiguous: comma and semicolon", "id;name,first;amount\n", true, std::nullopt},
        {"ambiguous: all three", "a,b;c\td\n", true, std::nullopt},
        {"one column", "name\nx,y\n", true, std::nullopt},
        {"empty", "", true, std::nullopt},
        {"a header that goes on beyond the bytes looked at", "a;b;c", false, std::nullopt},
        {"a quote never closed", "\"a;b\n", true, std::nullopt},
    };
    for (const auto& c : cases) {
        // Puts the case's description into any failure message, since all cases share one
        // assertion.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DetectedCsvDelimiter(c.text, c.whole), c.detected);
    }
}

// The file is a semicolon header followed by one 200 KiB record ending in a comma. A comma that
// far from the start must not turn the answer into an ambiguous one.
TEST(CsvDelimiterDetection, AFileIsReadFromItsStartAndOnlyWhenItIsARegularFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("data.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("id;name\n");
    // Records far beyond the bytes looked at change nothing.
    file.write(QByteArray(200 * 1024, 'x').append(",\n"));
    file.close();
    EXPECT_EQ(DetectedCsvDelimiterOfFile(path), CsvDelimiter::Semicolon);
    // A missing file and a folder both give no delimiter rather than an error.
    EXPECT_EQ(DetectedCsvDelimiterOfFile(folder.filePath(QStringLiteral("missing.csv"))), std::nullopt);
    EXPECT_EQ(DetectedCsvDelimiterOfFile(folder.path()), std::nullopt);
    // Opening a FIFO would wait for a writer for ever.
    const QString fifo = folder.filePath(QStringLiteral("pipe.csv"));
    // mkfifo returns 0 on success. The detection must then return at once with no answer, so a
    // hang here means the FIFO was opened even though it is not a regular file.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(DetectedCsvDelimiterOfFile(fifo), std::nullopt);
}
