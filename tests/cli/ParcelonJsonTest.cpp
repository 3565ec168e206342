/*
 * Runs the parcelon program with --json in a fresh temporary folder and checks what it prints.
 * ResultOf parses every stdout line as a JSON object. It requires all lines but the last to be
 * progress events whose bytesDone stays within bytesTotal, and it returns the final result object.
 * Strings, Verdicts and Names turn that object's arrays into bare file names, so the tests compare
 * them without the folder's absolute path. SetUp removes the settings store's file, so only the
 * options on each command line decide what runs.
 */
#include "ParcelonRunner.h"
#include "core/TBReg.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// --json: every line of stdout is one JSON object, progress events, then one result.
class ParcelonJsonTest : public ::testing::Test {
protected:
    // An invalid temporary folder ends the test before any run; the store file is removed so that
    // no setting stored by an earlier test changes a split's defaults.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        QFile::remove(m_store.storePath());
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    // ASSERT inside a void helper only returns from the helper, so a failed open or short write is
    // recorded but the calling test goes on.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The result line, after checking that every line parses and that only the last is a result.
    static QJsonObject ResultOf(const ParcelonRun& run) {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value; a failed check still lets the loop parse what it can and return the
        // last object.
        EXPECT_TRUE(run.out.endsWith(u'\n')) << run.out.toStdString();
        // SkipEmptyParts drops the empty piece after the final newline, so lines holds only the
        // printed objects.
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        EXPECT_FALSE(lines.isEmpty());
        QJsonObject last;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(lines[i].toUtf8(), &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << lines[i].toStdString();
            EXPECT_TRUE(document.isObject()) << lines[i].toStdString();
            last = document.object();
            const QString event = last["event"].toString();
            if (i + 1 < lines.size()) {
                EXPECT_EQ(event, "progress") << lines[i].toStdString();
                // toInteger(-1) gives -1 when bytesTotal is absent or not a number, and the bound
                // then becomes bytesDone itself, so only events with a known total are bounded:
                // bytesDone 2000 with bytesTotal 5000 passes, 6000 with 5000 fails.
                EXPECT_LE(last["bytesDone"].toInteger(), last["bytesTotal"].toInteger(-1) < 0
                                                             ? last["bytesDone"].toInteger()
                                                             : last["bytesTotal"].toInteger());
            } else {
                EXPECT_EQ(event, "result") << lines[i].toStdString();
            }
        }
        // With no lines at all, last stays an empty object and every lookup in the caller yields
        // its default value.
        return last;
    }

    static QStringList Strings(const QJsonValue& value) {
        QStringList strings;
        for (const QJsonValue& item : value.toArray())
            strings.append(item.toString());
        return strings;
    }

    // "name: verdict" for each checked file, by file name.
    static QStringList Verdicts(const QJsonObject& result) {
        QStringList verdicts;
        // Each entry's file is a path; mid(lastIndexOf('/') + 1) keeps what follows the last
        // slash, or the whole string when lastIndexOf finds none and returns -1.
        for (const QJsonValue& item : result["filesChecked"].toArray()) {
            const QString file = item["file"].toString();
            verdicts.append(file.mid(file.lastIndexOf(u'/') + 1) + ": " + item["verdict"].toString());
        }
        return verdicts;
    }

    static QStringList Names(const QStringList& paths) {
        QStringList names;
        for (const QString& path : paths)
            names.append(path.mid(path.lastIndexOf(u'/') + 1));
        return names;
    }

    // Every run has the temporary folder as its working directory, so relative names in args refer
    // to files made by write.
    ParcelonRun run(const QStringList& args) const { return RunParcelon(m_folder.path(), args); }

    QTemporaryDir m_folder;
    // Its storePath is the file SetUp deletes before each test.
    const TBReg m_store{QStringLiteral("Parcelon"), QStringLiteral("Brimvale")};
};

TEST_F(ParcelonJsonTest, ASplitARebuildingJoinAndAFailingVerifyTellTheirResults) {
    QByteArray bytes;
    // Byte i is i * 13 mod 251, so neighbouring bytes differ; with -s 2000 the 5000 bytes make
    // parts of 2000, 2000 and 1000, hence the names .001 to .003 checked below.
    for (int i = 0; i < 5000; ++i)
        bytes.append(static_cast<char>(i * 13 % 251));
    write("data.bin", bytes);

    const ParcelonRun split =
        run({"split", "data.bin", "-s", "2000", "--checksums", "--recovery", "1", "--no-batch", "--json"});
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    const QJsonObject splitResult = ResultOf(split);
    EXPECT_EQ(splitResult["command"].toString(), "split");
    EXPECT_EQ(splitResult["outcome"].toString(), "done");
    EXPECT_EQ(splitResult["exitCode"].toInt(-1), 0);
    // The first four names are compared in order: the three parts, then the checksum file; the
    // .par2 file is only required to be somewhere in the list.
    const QStringList written = Names(Strings(splitResult["filesWritten"]));
    EXPECT_EQ(written.mid(0, 4), (QStringList{"data.bin.001", "data.bin.002", "data.bin.003", "data.bin.sha256"}));
    EXPECT_TRUE(written.contains("data.bin.par2")) << written.join(u' ').toStdString();
    for (const QString& file : Strings(splitResult["filesWritten"]))
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();

    // Removing the middle part makes the join rebuild it from the recovery set, which partsRebuilt
    // reports by name.
    ASSERT_TRUE(QFile::remove(path("data.bin.002")));
    const ParcelonRun join = run({"join", "data.bin.001", "-o", "joined.bin", "--json"});
    ASSERT_EQ(join.exitCode, 0) << join.err.toStdString();
    const QJsonObject joinResult = ResultOf(join);
    EXPECT_EQ(joinResult["outcome"].toString(), "done");
    EXPECT_EQ(Names(Strings(joinResult["partsRebuilt"])), QStringList{"data.bin.002"});
    EXPECT_TRUE(Names(Strings(joinResult["filesWritten"])).contains("joined.bin"));
    EXPECT_TRUE(Verdicts(joinResult).contains("joined.bin: ok")) << Verdicts(joinResult).join(u' ').toStdString();
    EXPECT_TRUE(join.err.contains("Verified")) << "the check's message goes to stderr: " << join.err.toStdString();

    // data.bin itself is untouched and the rebuilt .002 matches, so only the overwritten .003
    // fails; a failed check exits 1 and reports "failed" as its outcome.
    write("data.bin.003", "changed");
    const ParcelonRun verify = run({"verify", "data.bin.sha256", "--json"});
    EXPECT_EQ(verify.exitCode, 1);
    const QJsonObject verifyResult = ResultOf(verify);
    EXPECT_EQ(verifyResult["outcome"].toString(), "failed");
    EXPECT_EQ(verifyResult["exitCode"].toInt(-1), 1);
    EXPECT_EQ(Verdicts(verifyResult),
              (QStringList{"data.bin.001: ok", "data.bin.002: ok", "data.bin.003: failed", "data.bin: ok"}));
}

TEST_F(ParcelonJsonTest, RefusalsAndUsageErrorsKeepStdoutForJsonOrEmpty) {
    write("data.bin", QByteArray(3000, 'x'));
    // Leaves a set of parts beside data.bin, so the refused split below meets existing parts.
    ASSERT_EQ(run({"split", "data.bin", "-s", "1000", "--no-batch"}).exitCode, 0);

    // Joining to stdout would mix the file's bytes with the JSON lines, so the pairing is a usage
    // error, exit 2, with nothing at all on stdout.
    const ParcelonRun toStdout = run({"join", "data.bin.001", "-o", "-", "--json"});
    EXPECT_EQ(toStdout.exitCode, 2);
    EXPECT_EQ(toStdout.out, "");
    EXPECT_TRUE(toStdout.err.startsWith("parcelon: --json cannot go with -o -")) << toStdout.err.toStdString();

    // Asked nothing and allowed nothing: the existing parts refuse the split, and the result says so.
    const ParcelonRun refused = run({"split", "data.bin", "-s", "1000", "--no-batch", "--json"});
    // Exit code 3 marks a refusal; the JSON result still reports it in exitCode and lists no
    // written files.
    EXPECT_EQ(refused.exitCode, 3);
    const QJsonObject result = ResultOf(refused);
    EXPECT_EQ(result["outcome"].toString(), "refused");
    EXPECT_EQ(result["exitCode"].toInt(-1), 3);
    EXPECT_TRUE(result["filesWritten"].toArray().isEmpty());
}

} // namespace
