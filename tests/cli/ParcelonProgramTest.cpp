/*
 * Runs the built parcelon program as a separate process through split, join, cut, verify and
 * repair. Each test works in a fresh temporary folder with the shared settings store file deleted
 * before and after it. Files are made with write and checked with read, and run goes through
 * RunParcelon with the folder as working directory, so tests look only at exit codes, stdout,
 * stderr and the bytes left on disk: 0 for success, 1 for a failure, 2 for a usage error, 3 for a
 * refusal, and 129, 130 and 143 for stop signals. Stored settings are set through m_store.Push
 * before a run to show that unset options fall back to them. stopADeletingJoinAtItsThirdPart
 * leaves an interrupted deleting join behind, and whileTheFifoIsFed lets a later join finish it.
 */
#include "ParcelonRunner.h"
#include "core/TBReg.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace {

// Each test works in a folder of its own and starts from an empty settings store, the one the
// window and the tool share.
class ParcelonProgramTest : public ::testing::Test {
protected:
    // An invalid temporary folder ends the test at once; deleting the store file makes the
    // defaults the program's own.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        QFile::remove(m_store.storePath());
    }
    // Nor does a test leave its settings to the tests of other suites run after it.
    void TearDown() override { QFile::remove(m_store.storePath()); }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    // Returns the bytes it wrote so a test can keep the expected content in the same expression,
    // as source = write(...) does.
    QByteArray write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return bytes;
    }

    // A missing or unopenable file reads as an empty array, so a comparison with QByteArray() also
    // accepts a file that is not there.
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool exists(const QString& name) const { return QFileInfo::exists(path(name)); }

    ParcelonRun run(const QStringList& args) const { return RunParcelon(m_folder.path(), args); }

    // Bytes that differ from place to place, so a part in the wrong order shows.
    static QByteArray Numbered(int size) {
        QByteArray bytes;
        // Byte i is (7i + i / 251) & 0xff: 7i alone repeats every 256 bytes, but the i / 251 term
        // shifts it, so i = 0 gives 0 while i = 256 gives (1792 + 1) & 0xff = 1.
        for (int i = 0; i < size; ++i)
            bytes.append(static_cast<char>((i * 7 + i / 251) & 0xff));
        return bytes;
    }

    // x.001 to x.004, x.003 a FIFO: a deleting join of `given` is stopped while it waits for it,
    // with x.001 and x.002 deleted and their bytes only in x.
    void stopADeletingJoinAtItsThirdPart(const QStringList& given);
    // Writes "three" into the FIFO x.003 while `body` runs.
    void whileTheFifoIsFed(const std::function<void()>& body);

    QTemporaryDir m_folder;
    const TBReg m_store{QStringLiteral("Parcelon"), QStringLiteral("Brimvale")};
};

TEST_F(ParcelonProgramTest, HelpVersionAndUsageErrors) {
    const ParcelonRun version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("Brimvale Parcelon 1.4\n"));

    const ParcelonRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Every option, both examples, the exit codes 129, 130 and 143 and the word SIGTERM must
    // appear in the help text.
    for (const char* option : {"-s, --size",
                               "-n, --parts",
                               "-p, --preset",
                               "-d, --directory",
                               "--batch",
                               "--no-batch",
                               "--batch-delete-parts",
                               "--batch-keep-parts",
                               "--batch-delete-self",
                               "--batch-keep-self",
                               "--script",
                               "--no-script",
                               "--checksums",
                               "--no-checksums",
                               "parcelon verify FILE",
                               "-y, --yes",
                               "-q, --quiet",
                               "--at POS=NAME",
                               "--relative",
                               "-o, --output",
                               "--order auto",
                               "--order listed",
                               "--delete-parts",
                               "--version",
                               "Examples:",
                               "parcelon split movie.avi -s 100M",
                               "parcelon join  movie.avi.001 ",
                               "129",
                               "130",
                               "143",
                               "SIGTERM"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
    EXPECT_FALSE(help.out.contains(QLatin1String("movie.avi.0*"))); // a pattern that misses .100 and up

    // No arguments, a command without its file, a size with an unknown suffix and an unknown
    // --order value are each a usage error: exit 2 and a pointer to --help.
    for (const QStringList& args : {QStringList{}, QStringList{"split"}, QStringList{"split", "x", "-s", "1Q"},
                                    QStringList{"join", "a", "--order", "never"}}) {
        const ParcelonRun wrong = run(args);
        EXPECT_EQ(wrong.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(wrong.err.contains(QLatin1String("parcelon --help"))) << wrong.err.toStdString();
    }
}

TEST_F(ParcelonProgramTest, HelpAndUsageErrorsFollowTheStoredLanguage) {
    // The expected texts show that Language 2 gives German and 1 gives English.
    m_store.Push("Language", "2");
    const ParcelonRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Aufruf:\n"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("Rückgabewerte:"))) << help.out.toStdString();
    // Every option of the English help is explained in the German one too.
    m_store.Push("Language", "1");
    // Collects every long option word in the English help with the pattern --[a-z][a-z-]* and
    // requires each one verbatim in the German help, which help still holds from the first run.
    const QString english = run({"--help"}).out;
    static const QRegularExpression option(QStringLiteral("--[a-z][a-z-]*"));
    for (const QRegularExpressionMatch& match : option.globalMatch(english))
        EXPECT_TRUE(help.out.contains(match.captured())) << match.captured().toStdString();

    m_store.Push("Language", "2");
    const ParcelonRun wrong = run({"split", "x", "-s", "1Q"});
    EXPECT_EQ(wrong.exitCode, 2);
    // The whole of stderr is compared, so the German wording and the final hint line must match
    // exactly.
    EXPECT_EQ(wrong.err, QStringLiteral("parcelon: GRÖSSE '1Q' ist weder eine Bytezahl von mindestens 1 (K, M und G "
                                        "erlaubt) noch der Name einer Vorgabe\nMehr dazu zeigt 'parcelon --help'.\n"));
}

TEST_F(ParcelonProgramTest, JoinedArchiveNamedOnStderr) {
    // The length 8 is passed because the literal holds a zero byte, at which the char* constructor
    // would stop.
    const QByteArray archive = QByteArray("Rar!\x1A\x07\x01\x00", 8) + Numbered(300);
    write("backup.rar.001", archive.left(100));
    write("backup.rar.002", archive.mid(100));
    const struct {
        const char* language;
        QString line;
    } cases[] = {
        {"1", "'%1' is a RAR archive: open it with an archiver to get the original files out of it.\n"},
        {"2", "'%1' ist ein RAR-Archiv: Öffnen Sie es mit einem Packprogramm, um die ursprünglichen "
              "Dateien daraus zu erhalten.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        m_store.Push("Language", c.language);
        // Each language joins to its own name, joined1 or joined2, so the second run does not meet
        // the first one's output.
        const ParcelonRun join = run({"join", "backup.rar.001", "-o", QStringLiteral("joined%1").arg(c.language)});
        EXPECT_EQ(join.exitCode, 0);
        EXPECT_EQ(join.out, "");
        // The message names the output by its absolute path, which path() builds from the
        // temporary folder.
        EXPECT_EQ(join.err, c.line.arg(path(QStringLiteral("joined%1").arg(c.language))));
        EXPECT_EQ(read(QStringLiteral("joined%1").arg(c.language)), archive);
    }
    // Other parts join without a word.
    write("plain.001", archive.mid(1, 100));
    write("plain.002", archive.mid(101));
    const ParcelonRun plain = run({"join", "plain.001"});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.err, "");
}

TEST_F(ParcelonProgramTest, SplitJoinAndCutGiveBackTheBytes) {
    const QByteArray source = write("data.bin", Numbered(10000));
    QDir(m_folder.path()).mkdir("parts");

    // -s 3K is 3072 bytes: 10000 bytes give three parts of 3072 and a fourth of 10000 - 9216 =
    // 784, so no .005 appears.
    const ParcelonRun split = run({"split", "data.bin", "-s", "3K", "-d", "parts", "--batch-keep-self"});
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    EXPECT_EQ(read("parts/data.bin.001"), source.mid(0, 3072));
    EXPECT_EQ(read("parts/data.bin.003"), source.mid(6144, 3072));
    EXPECT_EQ(read("parts/data.bin.004"), source.mid(9216));
    EXPECT_FALSE(exists("parts/data.bin.005"));
    const QByteArray batch = read("parts/data.bin.bat");
    // The batch file joins the four parts with copy /b into a .tmp name; --batch-keep-self leaves
    // out the line that would delete the batch file itself.
    EXPECT_TRUE(
        batch.contains("copy /b \"data.bin.001\"+\"data.bin.002\"+\"data.bin.003\"+\"data.bin.004\" \"data.bin.tmp\""));
    EXPECT_FALSE(batch.contains("del \"data.bin.bat\""));

    // Given out of order, the parts are joined by their numbers.
    const ParcelonRun join = run({"join", "parts/data.bin.004", "parts/data.bin.002", "parts/data.bin.001",
                                  "parts/data.bin.003", "-o", "back.bin"});
    ASSERT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_EQ(read("back.bin"), source);
    EXPECT_TRUE(join.err.isEmpty()) << join.err.toStdString();

    // With absolute --at positions each piece runs from its position to the next one or to the
    // end: 100 to 4000 is 3900 bytes, 4000 to 9999 is 5999, and 9999 to the end is 1; the first
    // 100 bytes go nowhere.
    const ParcelonRun cut =
        run({"cut", "data.bin", "--at", "100=head.bin", "--at", "4000=middle.bin", "--at", "9999=tail.bin", "-q"});
    ASSERT_EQ(cut.exitCode, 0) << cut.err.toStdString();
    EXPECT_EQ(read("head.bin"), source.mid(100, 3900));
    EXPECT_EQ(read("middle.bin"), source.mid(4000, 5999));
    EXPECT_EQ(read("tail.bin"), source.mid(9999));

    // With --relative each value is added to the previous position, giving 0, 0 and 7000: a.bin
    // spans 0 to 0 and is empty, b.bin the first 7000 bytes, c.bin the rest.
    const ParcelonRun relative =
        run({"cut", "data.bin", "--relative", "--at", "0=a.bin", "--at", "0=b.bin", "--at", "7000=c.bin", "-y"});
    ASSERT_EQ(relative.exitCode, 0) << relative.err.toStdString();
    EXPECT_EQ(read("a.bin"), QByteArray());
    EXPECT_EQ(read("b.bin"), source.mid(0, 7000));
    EXPECT_EQ(read("c.bin"), source.mid(7000));
}

// Each kind of unsafe name is told its own reason; the shell script is written all the same.
TEST_F(ParcelonProgramTest, UnbatchableNameGetsScriptOnly) {
    const std::pair<QString, const char*> names[] = {
        {QStringLiteral("文書.bin"), "code page 850"},
        {QStringLiteral("say \"hi\".bin"), "quotation mark"},
        {QStringLiteral("any*.bin"), "wildcards"},
        {QStringLiteral("back\\slash.bin"), "folder separator"},
    };
    // 300 bytes in parts of 100 fill .003 with 100 bytes whatever the name; only the .bat is
    // dropped, and stderr gives the name and its reason.
    for (const auto& [name, reason] : names) {
        write(name, Numbered(300));
        const ParcelonRun split = run({"split", name, "-s", "100"});
        EXPECT_EQ(split.exitCode, 0) << split.err.toStdString();
        EXPECT_EQ(read(name + ".003").size(), 100);
        EXPECT_FALSE(exists(name + ".bat"));
        EXPECT_TRUE(exists(name + ".sh"));
        EXPECT_TRUE(split.err.startsWith(QStringLiteral("No batch file was written: the name '") + name))
            << split.err.toStdString();
        EXPECT_TRUE(split.err.contains(QLatin1String(reason))) << split.err.toStdString();
    }
    // --no-script turns the default around: a plain name gets its batch file and no .sh.
    write("plain.bin", Numbered(300));
    const ParcelonRun noScript = run({"split", "plain.bin", "-s", "100", "--no-script"});
    EXPECT_EQ(noScript.exitCode, 0) << noScript.err.toStdString();
    EXPECT_TRUE(exists("plain.bin.bat"));
    EXPECT_FALSE(exists("plain.bin.sh"));
}

TEST_F(ParcelonProgramTest, UnsetOptionsComeFromTheStoredSettings) {
    const QByteArray source = write("data.bin", Numbered(2500));
    // These three stored values give 1000-byte parts and no batch file, as the checks below show;
    // 2500 bytes leave a third part of 500.
    m_store.Push("SizeIndex", "6");
    m_store.Push("LastIndivSizeBytes", "1000");
    m_store.Push("BatchFile", "0");
    ParcelonRun split = run({"split", "data.bin"});
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    EXPECT_EQ(read("data.bin.001").size(), 1000);
    EXPECT_EQ(read("data.bin.003"), source.mid(2000));
    EXPECT_FALSE(exists("data.bin.bat"));

    // Count mode: 2500 bytes in 3 parts of 833 and a fourth of the remaining byte.
    m_store.Push("SplitMode", "2");
    m_store.Push("FileCount", "3");
    // -y lets this split overwrite the first one's parts, and --batch overrides the stored
    // BatchFile 0.
    split = run({"split", "data.bin", "-y", "--batch"});
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    EXPECT_EQ(read("data.bin.003").size(), 833);
    EXPECT_EQ(read("data.bin.004"), source.right(1));
    EXPECT_TRUE(exists("data.bin.bat"));

    // The stored delete option holds for the join too; the parts go only once the output is whole.
    m_store.Push("DeleteSplitFiles", "1");
    // No --keep-parts is given, so the stored DeleteSplitFiles 1 decides, and the parts are gone
    // once j holds the whole source.
    const ParcelonRun join = run({"join", "data.bin.001", "data.bin.002", "data.bin.003", "data.bin.004", "-o", "j"});
    ASSERT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_EQ(read("j"), source);
    EXPECT_FALSE(exists("data.bin.001"));
    EXPECT_FALSE(exists("data.bin.004"));
}

TEST_F(ParcelonProgramTest, RecoveryPartsFromSettingsRepairDamage) {
    write("data.bin", Numbered(5000));
    m_store.Push("SizeIndex", "6");
    m_store.Push("LastIndivSizeBytes", "1000");
    m_store.Push("BatchFile", "0");
    // RecoveryParts 1 adds a par2 index and one recovery volume beside the parts, as the two
    // checks below require.
    m_store.Push("RecoveryParts", "1");
    ParcelonRun split = run({"split", "data.bin"});
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    EXPECT_TRUE(exists("data.bin.par2"));
    EXPECT_TRUE(exists("data.bin.vol00+01.par2"));

    const QByteArray part = read("data.bin.002");
    // Three bytes of part 2 are replaced and the original is removed, so verify can only blame the
    // part; it exits 1 and points to the repair command.
    write("data.bin.002", QByteArray(part).replace(10, 3, "xyz"));
    QFile::remove(path("data.bin"));
    const ParcelonRun verify = run({"verify", "data.bin.sha256"});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_TRUE(verify.err.contains("parcelon repair data.bin")) << verify.err.toStdString();

    // repair restores part 2 from the recovery volume and keeps the damaged bytes beside it under
    // a .damaged name.
    const ParcelonRun repair = run({"repair", "data.bin.001"});
    EXPECT_EQ(repair.exitCode, 0) << repair.err.toStdString();
    EXPECT_EQ(read("data.bin.002"), part);
    EXPECT_EQ(read("data.bin.002.damaged"), QByteArray(part).replace(10, 3, "xyz"));

    // Two parts lost with one recovery part: refused, and told how many more are needed.
    QFile::remove(path("data.bin.001"));
    QFile::remove(path("data.bin.004"));
    // Two parts are gone and there is one recovery volume, so the repair is refused with exit 3,
    // asks for 1 more, and restores nothing.
    const ParcelonRun tooFew = run({"repair", "data.bin.par2"});
    EXPECT_EQ(tooFew.exitCode, 3);
    EXPECT_TRUE(tooFew.err.contains("1 more")) << tooFew.err.toStdString();
    EXPECT_FALSE(exists("data.bin.001"));
}

// An earlier set of fine slices that nothing proves is refused beside a split without recovery,
// and the refusal names both forms that would write a set of its own.
TEST_F(ParcelonProgramTest, UnprovenFineSliceSetNamesBothRecoveryForms) {
    write("data.bin", Numbered(5000));
    const QStringList split = {"split", "data.bin", "-s", "1000", "--no-batch", "--no-script", "--no-checksums", "-y"};
    // This first split writes a vol00+01 recovery file but, with --no-checksums, no checksum file,
    // so nothing proves that the set is this program's.
    ASSERT_EQ(run(split + QStringList{"--recovery", "10%"}).exitCode, 0);
    ASSERT_TRUE(exists("data.bin.vol00+01.par2"));
    const QByteArray first = read("data.bin.001");
    // With new content and --recovery 0, the second split must refuse with exit 3, name the old
    // recovery file, and leave part 1 as it was.
    write("data.bin", QByteArray(5000, 'x'));
    const ParcelonRun again = run(split + QStringList{"--recovery", "0"});
    EXPECT_EQ(again.exitCode, 3);
    EXPECT_TRUE(again.err.contains("data.bin.vol00+01.par2")) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains("--recovery N or --recovery P%")) << again.err.toStdString();
    EXPECT_EQ(read("data.bin.001"), first);
}

TEST_F(ParcelonProgramTest, TooFewPartsAreRefusedInTheStoredLanguage) {
    write("small.bin", Numbered(100));
    ParcelonRun split = run({"split", "small.bin", "-s", "100"});
    EXPECT_EQ(split.exitCode, 3);
    // The English refusal is compared as a whole; exit 3 marks it as a refusal, not a failure.
    EXPECT_EQ(split.err, QStringLiteral("File mußt be splitted in 2 or more files.\nPlease check the settings.\n"));

    m_store.Push("Language", "2");
    // -n 1 asks for a single part and is refused the same way in German, with nothing written.
    split = run({"split", "small.bin", "-n", "1"});
    EXPECT_EQ(split.exitCode, 3);
    EXPECT_TRUE(split.err.startsWith(QStringLiteral("Die Datei muß mindestens in 2 Teildateien geteilt werden.")))
        << split.err.toStdString();
    EXPECT_FALSE(exists("small.bin.001"));

    // A fresh store splits with the first preset (1457664 bytes) at once.
    QFile::remove(m_store.storePath());
    // One part of the preset's size plus 10 bytes leaves a second part of exactly 10 bytes.
    write("big.bin", QByteArray(1457664 + 10, 'x'));
    split = run({"split", "big.bin", "--no-batch"});
    EXPECT_EQ(split.exitCode, 0) << split.err.toStdString();
    EXPECT_EQ(read("big.bin.002").size(), 10);
}

TEST_F(ParcelonProgramTest, PresetsByNumberOrNameAndFromTheStore) {
    const struct {
        QStringList choice;
        qint64 partSize;
    } cases[] = {
        {{"-p", "mail"}, 18000000},
        {{"-s", "Mail"}, 18000000},
        {{"--preset=12"}, 10485760},
        {{}, 10485760}, // the store below holds the 10 MiB preset's index
    };
    m_store.Push("SizeIndex", "15");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice.join(' ').toStdString());
        // Two whole parts and one byte; sparse, so the size costs no disk.
        QFile original(path("big.bin"));
        // resize makes a sparse file of 2 * partSize + 1 bytes; for 18000000 that is 36000001,
        // split into 18000000, 18000000 and 1.
        ASSERT_TRUE(original.open(QIODevice::WriteOnly) && original.resize(2 * c.partSize + 1));
        original.close();
        const ParcelonRun split =
            run(QStringList{"split", "big.bin", "--no-batch", "--no-checksums", "-y", "-q"} + c.choice);
        ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
        EXPECT_EQ(QFileInfo(path("big.bin.001")).size(), c.partSize);
        EXPECT_EQ(QFileInfo(path("big.bin.002")).size(), c.partSize);
        EXPECT_EQ(QFileInfo(path("big.bin.003")).size(), 1);
        EXPECT_FALSE(exists("big.bin.004"));
        // The parts are removed so the next case finds no earlier set beside big.bin.
        for (const char* part : {"big.bin.001", "big.bin.002", "big.bin.003"})
            QFile::remove(path(part));
    }
}

TEST_F(ParcelonProgramTest, ExistingFilesNeedYesWithoutATerminal) {
    write("data.bin", Numbered(300));
    write("data.bin.002", "keep me");
    // Without a terminal no question can be asked, so an existing part ends the split with exit 3
    // and a hint at -y.
    ParcelonRun split = run({"split", "data.bin", "-s", "100"});
    EXPECT_EQ(split.exitCode, 3);
    EXPECT_TRUE(split.err.contains(QStringLiteral("The file '") + path("data.bin.002") + "' already exists"))
        << split.err.toStdString();
    EXPECT_TRUE(split.err.contains(QLatin1String("-y"))) << split.err.toStdString();
    EXPECT_EQ(read("data.bin.002"), "keep me");
    EXPECT_EQ(read("data.bin.001").size(), 100); // the part before the question is complete

    // With -y the user's file is overwritten with bytes 100 to 199 of the source.
    split = run({"split", "data.bin", "-s", "100", "-y", "--no-batch"});
    EXPECT_EQ(split.exitCode, 0) << split.err.toStdString();
    EXPECT_EQ(read("data.bin.002"), Numbered(300).mid(100, 100));

    // An existing batch file or script is refused before any part is written.
    for (const char* rejoinFile : {"other.bin.bat", "other.bin.sh"}) {
        write("other.bin", Numbered(300));
        write(rejoinFile, "mine");
        split = run({"split", "other.bin", "-s", "100"});
        EXPECT_EQ(split.exitCode, 3) << rejoinFile;
        EXPECT_TRUE(split.err.contains(path(rejoinFile))) << split.err.toStdString();
        EXPECT_EQ(read(rejoinFile), "mine");
        EXPECT_FALSE(exists("other.bin.001"));
        // With -y the same split replaces the existing file and writes the parts; everything is
        // then removed so the next name starts clean.
        split = run({"split", "other.bin", "-s", "100", "-y"});
        EXPECT_EQ(split.exitCode, 0) << split.err.toStdString();
        EXPECT_NE(read(rejoinFile), "mine");
        for (const char* name :
             {"other.bin.bat", "other.bin.sh", "other.bin.001", "other.bin.002", "other.bin.003", "other.bin.004"})
            QFile::remove(path(name));
    }

    // data.bin is the join's default output, the parts' name without the number, so existing
    // content there also needs -y.
    write("data.bin", "existing output");
    ParcelonRun join = run({"join", "data.bin.001", "data.bin.002", "data.bin.003", "data.bin.004"});
    EXPECT_EQ(join.exitCode, 3);
    EXPECT_EQ(read("data.bin"), "existing output");
    join = run({"join", "data.bin.001", "data.bin.002", "data.bin.003", "data.bin.004", "-y"});
    EXPECT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_EQ(read("data.bin"), Numbered(300));
}

TEST_F(ParcelonProgramTest, AFullDiskFailsWithTheSystemsReason) {
    const QByteArray source = write("data.bin", Numbered(3000));
    // A symbolic link to /dev/full as part 2 makes its writes fail with ENOSPC, so the split stops
    // after a complete part 1, writes no part 3 and no batch file, and leaves the source as it
    // was.
    ASSERT_TRUE(QFile::link("/dev/full", path("data.bin.002")));
    const ParcelonRun split = run({"split", "data.bin", "-s", "1000", "-y"});
    EXPECT_EQ(split.exitCode, 1);
    EXPECT_TRUE(split.err.startsWith(QStringLiteral("An Error occured while writing the current file.")))
        << split.err.toStdString();
    EXPECT_TRUE(split.err.contains(QLatin1String("data.bin.002: No space left on device"))) << split.err.toStdString();
    EXPECT_EQ(read("data.bin.001"), source.left(1000));
    EXPECT_FALSE(exists("data.bin.003"));
    EXPECT_FALSE(exists("data.bin.bat"));
    EXPECT_EQ(read("data.bin"), source);
}

// The folder is what is wrong, not the drive: the message leads with the folder and the reason.
TEST_F(ParcelonProgramTest, AnUnusableDestinationFolderIsNamedWithItsReason) {
    write("data.bin", Numbered(3000));
    write("afile", "x");
    const struct {
        const char* folder;
        const char* english;
        const char* german;
    } cases[] = {
        {"nosuchdir", "The destination folder 'nosuchdir/' cannot be used: No such file or directory.",
         "Der Zielordner 'nosuchdir/' kann nicht verwendet werden: No such file or directory."},
        {"afile", "The destination folder 'afile/' cannot be used: Not a directory.",
         "Der Zielordner 'afile/' kann nicht verwendet werden: Not a directory."},
    };
    for (const auto& c : cases) {
        for (const bool german : {false, true}) {
            SCOPED_TRACE(std::string(c.folder) + (german ? " German" : " English"));
            m_store.Push("Language", german ? "2" : "1");
            // A folder that does not exist and a regular file given as the folder each end with
            // exit 1 and a message that starts with the folder and the system's reason.
            const ParcelonRun split = run({"split", "data.bin", "-s", "1000", "-d", c.folder});
            EXPECT_EQ(split.exitCode, 1);
            EXPECT_TRUE(split.err.startsWith(QString::fromUtf8(german ? c.german : c.english)))
                << split.err.toStdString();
        }
    }
    // The split makes no folder of its own and leaves the file that was given as one untouched.
    EXPECT_FALSE(exists("nosuchdir"));
    EXPECT_EQ(read("afile"), "x");
}

TEST_F(ParcelonProgramTest, AnOutputThatIsAnInputIsRefused) {
    write("a.001", "first ");
    write("a.002", "second");
    // link points at a.002, so an output named link would write into an input under another name.
    ASSERT_TRUE(QFile::link(path("a.002"), path("link")));
    // The part itself and a link to one are both refused with exit 3, even with -y, and the inputs
    // keep their bytes.
    for (const char* output : {"a.001", "link"}) {
        const ParcelonRun join = run({"join", "a.001", "a.002", "-o", output, "-y"});
        EXPECT_EQ(join.exitCode, 3) << output;
        EXPECT_TRUE(join.err.contains(QLatin1String("Nothing was written"))) << join.err.toStdString();
        EXPECT_EQ(read("a.001"), "first ");
        EXPECT_EQ(read("a.002"), "second");
    }

    // cut refuses the same way when a piece's name is its own source.
    const ParcelonRun cut = run({"cut", "a.002", "--at", "0=a.002", "-y"});
    EXPECT_EQ(cut.exitCode, 3);
    EXPECT_EQ(read("a.002"), "second");
}

TEST_F(ParcelonProgramTest, CutRefusesTwoNamesForOneFile) {
    write("data.bin", Numbered(300));
    write("kept", "old");
    ASSERT_TRUE(QFile::link(path("kept"), path("link")));
    // The same name twice, and a file together with a symbolic link to it: both pairs must be seen
    // as one file.
    const std::pair<const char*, const char*> names[] = {{"a", "a"}, {"kept", "link"}};
    for (const auto& [first, second] : names) {
        const ParcelonRun cut = run(
            {"cut", "data.bin", "--at", QStringLiteral("0=") + first, "--at", QStringLiteral("100=") + second, "-y"});
        EXPECT_EQ(cut.exitCode, 3) << second;
        EXPECT_TRUE(cut.err.contains(QLatin1String("are the same file"))) << cut.err.toStdString();
        // The refusal comes before any writing, so not even the first piece a is made, and kept
        // keeps its content.
        EXPECT_FALSE(exists("a"));
        EXPECT_EQ(read("kept"), "old");
    }
}

// As -o names no folder, the parts go into the one -d gives and nowhere else.
TEST_F(ParcelonProgramTest, CutNamesWithAFolderAreRefused) {
    write("data.bin", Numbered(300));
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("out")));
    // A parent step, a ./ prefix, a subfolder and an absolute path each name a folder, and each is
    // a usage error, exit 2.
    const QString names[] = {QStringLiteral("../x"), QStringLiteral("./a"), QStringLiteral("sub/x"), path("abs")};
    for (const QString& name : names) {
        const ParcelonRun cut = run({"cut", "data.bin", "-d", path("out"), "--at", "0=a", "--at", "100=" + name, "-y"});
        EXPECT_EQ(cut.exitCode, 2) << name.toStdString();
        EXPECT_TRUE(cut.err.contains(QLatin1String("names a folder"))) << cut.err.toStdString();
        // Neither the -d folder nor the test folder receives any piece, not even the valid first
        // one.
        EXPECT_TRUE(QDir(path("out")).isEmpty()) << name.toStdString();
        EXPECT_FALSE(exists("x") || exists("abs")) << name.toStdString();
    }
}

TEST_F(ParcelonProgramTest, RelativeLengthsThatWrapAreRefused) {
    // Each length lies inside the file, as only a huge sparse file allows; tmpfs holds one.
    QTemporaryDir memory(QStringLiteral("/dev/shm/parcelon-XXXXXX"));
    // Resizing to the largest qint64 gives a sparse file only where the file system allows it;
    // elsewhere the test is skipped.
    QFile huge(memory.filePath(QStringLiteral("huge.bin")));
    if (!memory.isValid() || !huge.open(QIODevice::WriteOnly) || !huge.resize(std::numeric_limits<qint64>::max()))
        GTEST_SKIP() << "no file system here holds a sparse file of 8 EiB";
    huge.close();
    // 1 << 62 is a quarter of 2^64: the relative positions 0, 2^62 and 2^62 add up to 2^63, one
    // more than 9223372036854775807, so the sum wraps and the cut is a usage error.
    const QString quarter = QString::number(1LL << 62);
    const ParcelonRun cut = run(
        {"cut", huge.fileName(), "--relative", "--at", "0=a", "--at", quarter + "=b", "--at", quarter + "=c", "-y"});
    EXPECT_EQ(cut.exitCode, 2);
    EXPECT_TRUE(cut.err.contains(QLatin1String("more than 9223372036854775807 bytes"))) << cut.err.toStdString();
    EXPECT_FALSE(exists("a"));
}

// The stored settings decide which companions a split writes and whether a join deletes: a command
// that cannot read them does nothing, and says why.
TEST_F(ParcelonProgramTest, UnreadableSettingsEndCommand) {
    write("data.bin", Numbered(300));
    const QString store = m_store.storePath();
    // The store's folder may not exist yet; each case then puts a FIFO, a folder or a link to
    // itself at the store file's own path.
    QDir().mkpath(QFileInfo(store).absolutePath());
    const struct {
        const char* title;
        std::function<bool()> make;
        const char* reason;
    } cases[] = {
        // Opened for reading, a FIFO would wait for a writer for ever.
        {"FIFO", [&] { return ::mkfifo(QFile::encodeName(store).constData(), 0600) == 0; }, "it is not a regular file"},
        {"folder", [&] { return QDir().mkdir(store); }, "it is not a regular file"},
        {"link loop", [&] { return QFile::link(store, store); }, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(c.make());
        const ParcelonRun split = run({"split", "data.bin", "-s", "100", "-y", "--no-batch"});
        EXPECT_EQ(split.exitCode, 1) << split.err.toStdString();
        EXPECT_TRUE(split.err.contains(QStringLiteral("The settings in '%1' cannot be read (%2)").arg(store, c.reason)))
            << split.err.toStdString();
        // The unreadable store ends the split with exit 1 before part 1 is written.
        EXPECT_FALSE(exists("data.bin.001"));
        // rmdir undoes the folder and remove undoes the FIFO or the link, so the next case can
        // make its own.
        ASSERT_TRUE(QDir().rmdir(store) || QFile::remove(store));
    }
}

TEST_F(ParcelonProgramTest, JoinOrderAndMissingParts) {
    write("x.001", "1");
    write("x.002", "2");
    write("readme.txt", "R");

    // A file without a part number among parts is refused, named, like a gap; listed, it is joined.
    ParcelonRun join = run({"join", "x.002", "readme.txt", "x.001", "-o", "auto.bin"});
    EXPECT_EQ(join.exitCode, 3);
    EXPECT_FALSE(exists("auto.bin"));
    EXPECT_TRUE(join.err.contains(QLatin1String("no part number"))) << join.err.toStdString();
    EXPECT_TRUE(join.err.contains(QLatin1String("readme.txt"))) << join.err.toStdString();
    // --order listed takes every file as given and in that order, so readme.txt's byte lands
    // between part 2 and part 1.
    join = run({"join", "x.002", "readme.txt", "x.001", "--order", "listed", "-o", "auto.bin"});
    EXPECT_EQ(join.exitCode, 0);
    EXPECT_EQ(read("auto.bin"), "2R1");

    join = run({"join", "x.002", "x.001", "--order", "listed", "-o", "listed.bin"});
    EXPECT_EQ(join.exitCode, 0);
    EXPECT_EQ(read("listed.bin"), "21");
    EXPECT_TRUE(join.err.isEmpty()) << join.err.toStdString();

    // A missing part is skipped and told; the output is kept, but that is no success.
    join = run({"join", "x.001", "x.003", "x.002", "--keep-parts"});
    // x keeps the bytes of parts 1 and 2, but the exit code is 1.
    EXPECT_EQ(join.exitCode, 1);
    EXPECT_EQ(read("x"), "12");
    EXPECT_TRUE(join.err.contains(QStringLiteral("Error: File '") + "x.003" + "' not found.\nThis file was skipped."))
        << join.err.toStdString();

    // Under the delete option it ends the join before anything is written or deleted.
    join = run({"join", "x.001", "x.003", "x.002", "--delete-parts", "-o", "deleting"});
    EXPECT_EQ(join.exitCode, 1);
    EXPECT_TRUE(join.err.contains(QStringLiteral("The file '") + "x.003" + "' could not be read:\n" +
                                  QString::fromLocal8Bit(std::strerror(ENOENT))))
        << join.err.toStdString();
    EXPECT_FALSE(exists("deleting"));
    EXPECT_TRUE(exists("x.001"));
}

TEST_F(ParcelonProgramTest, PartOneJoinsWholeRun) {
    // 1001 bytes in parts of 1 give data.bin.001 to data.bin.1002, the last one empty.
    const QByteArray source = write("data.bin", Numbered(1001));
    QDir(m_folder.path()).mkdir("parts");
    QDir(m_folder.path()).mkdir("out");
    // -s 1 makes each byte a part; the companions checked below are the files the next join must
    // leave out.
    const ParcelonRun split = run({"split", "data.bin", "-s", "1", "-d", "parts", "--batch", "-q"});
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    ASSERT_TRUE(exists("parts/data.bin.1002"));
    ASSERT_TRUE(exists("parts/data.bin.sh"));
    ASSERT_TRUE(exists("parts/data.bin.sha256"));

    // The join is started once from part 1 and once from the original's name, which has no part
    // number; both find the whole run up to .1002.
    for (const QString& given : {QStringLiteral("parts/data.bin.001"), QStringLiteral("parts/data.bin")}) {
        SCOPED_TRACE(given.toStdString());
        QFile::remove(path("out/data.bin"));
        // -d sends the output to out, so the source data.bin in the test folder is not touched.
        const ParcelonRun join = run({"join", given, "-d", "out", "-q"});
        ASSERT_EQ(join.exitCode, 0) << join.err.toStdString();
        EXPECT_EQ(read("out/data.bin"), source);
        EXPECT_TRUE(join.err.isEmpty()) << join.err.toStdString();
    }

    // Every file of the folder, as a shell's parts/data.bin.* gives them: the companions are told
    // and left out.
    QStringList all{"join", "-o", "all.bin", "-q"};
    // The names come in name order, not part-number order, as a shell glob would give them; the
    // join must still join by number.
    for (const QString& name : QDir(path("parts")).entryList(QDir::Files, QDir::Name))
        all.append("parts/" + name);
    const ParcelonRun join = run(all);
    ASSERT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_EQ(read("all.bin"), source);
    EXPECT_EQ(join.err, "Not joined, as they are not parts but batch, script or checksum files beside them: "
                        "data.bin.bat, data.bin.sh, data.bin.sha256\n");
}

TEST_F(ParcelonProgramTest, NumberGapRefusedUnlessListedOrder) {
    write("x.001", "1");
    write("x.003", "3");
    write("x.006", "6");

    // The numbers 1, 3 and 6 leave three gaps, so the join refuses with exit 3 and writes no x.
    ParcelonRun join = run({"join", "x.003", "x.001", "x.006"});
    EXPECT_EQ(join.exitCode, 3);
    EXPECT_TRUE(join.err.contains(QStringLiteral("Parts are missing: x.002, x.004, x.005\nNothing was joined")))
        << join.err.toStdString();
    EXPECT_FALSE(exists("x"));

    // The whole run from part 1 has the same gaps.
    join = run({"join", "x.001"});
    EXPECT_EQ(join.exitCode, 3);
    EXPECT_FALSE(exists("x"));

    // Exactly the files given, in that order; the split's script is no part even so.
    write("x.sh", "#!/bin/sh\n");
    // Listed order joins 3, 1 and 6 as given, so x holds 316; the script x.sh is left out and
    // named.
    join = run({"join", "x.003", "x.sh", "x.001", "x.006", "--order", "listed"});
    EXPECT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_EQ(read("x"), "316");
    EXPECT_TRUE(join.err.contains(QLatin1String("checksum files beside them: x.sh"))) << join.err.toStdString();

    // A part 1 that is not there is a missing part, as any other; with no part at all nothing is written.
    join = run({"join", "gone.001"});
    // Here the only file given is an absent part 1: a read failure with exit 1, not a refusal.
    EXPECT_EQ(join.exitCode, 1);
    EXPECT_TRUE(join.err.contains(QLatin1String("'gone.001' could not be read"))) << join.err.toStdString();
    EXPECT_FALSE(exists("gone"));
}

// Snapshot of every file's bytes in the test folder, to show that nothing changed.
std::map<QString, QByteArray> FolderContents(const QString& folder) {
    std::map<QString, QByteArray> contents;
    // Hidden files are included, so a leftover dot file such as the .x.parcelon-join record used
    // below would show as a change.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(QDir(folder).filePath(name));
        // A file that cannot be opened is stored as the word unreadable, so it still counts in the
        // comparison.
        contents[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    return contents;
}

// A single file that is no part, files without a part number among parts, and (with deleting on)
// two files of one part number are refused before anything is written or deleted.
TEST_F(ParcelonProgramTest, NonPartsRefused) {
    write("movie.avi", Numbered(2500));
    ASSERT_EQ(run({"split", "movie.avi", "-s", "1000", "--batch", "--checksums", "-q"}).exitCode, 0);
    // The original's name now holds other bytes, and files with other extensions are added, so
    // none of them matches the set.
    write("movie.avi", "the user's own file");
    write("notes.txt", "notes");
    write("notes", "the user's notes");
    write("movie.avi.nfo", "info");
    const QStringList parts{"movie.avi.001", "movie.avi.002", "movie.avi.003"};
    // Companion files alone, the original's name with deleting, a file without a number, an absent
    // file, a non-part among the parts with and without deleting, and part 2 under a second
    // spelling with deleting.
    const std::vector<QStringList> refused = {
        {"movie.avi.sh"},
        {"movie.avi.sha256"},
        {"movie.avi", "--delete-parts"},
        {"notes.txt"},
        {"absent"},
        parts + QStringList{"movie.avi.nfo", "--delete-parts"},
        parts + QStringList{"movie.avi.nfo"},
        parts + QStringList{"./movie.avi.002", "--delete-parts"},
    };
    const std::map<QString, QByteArray> before = FolderContents(m_folder.path());
    for (const QStringList& args : refused) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ParcelonRun join = run(QStringList{"join", "-y"} + args);
        EXPECT_EQ(join.exitCode, 3) << join.err.toStdString();
        EXPECT_FALSE(join.err.isEmpty());
        // Every file must keep the bytes it had before the loop began.
        EXPECT_EQ(FolderContents(m_folder.path()), before);
    }
}

// --order listed joins exactly the files given and says the checksum file checked the parts only;
// verify fails on a damaged part, on conflicting lines, and reads a renamed checksum file.
TEST_F(ParcelonProgramTest, ListedOrderJoinedExactly) {
    const QByteArray source = write("movie.avi", Numbered(2500));
    ASSERT_EQ(run({"split", "movie.avi", "-s", "1000", "--checksums", "-q"}).exitCode, 0);

    // Part 2 then part 1 as listed; --delete-parts removes only the two given, so part 3 stays.
    ParcelonRun join =
        run({"join", "movie.avi.002", "movie.avi.001", "--order", "listed", "-o", "x.bin", "-y", "--delete-parts"});
    EXPECT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_EQ(read("x.bin"), source.mid(1000, 1000) + source.left(1000));
    // The output is not the original, so the checksum file proved only the parts, and stdout says
    // that the output itself was not checked.
    EXPECT_FALSE(join.out.contains(QLatin1String("Verified"))) << join.out.toStdString();
    EXPECT_TRUE(join.out.contains(QLatin1String("itself was not checked"))) << join.out.toStdString();
    EXPECT_TRUE(exists("movie.avi.003"));
    EXPECT_FALSE(exists("movie.avi.001"));
    // The deleted parts are written back for the verify runs below.
    write("movie.avi.001", source.left(1000));
    write("movie.avi.002", source.mid(1000, 1000));

    const QByteArray sums = read("movie.avi.sha256");
    // SUMS holds the same lines under another name, and verify reads it all the same.
    write("SUMS", sums);
    EXPECT_EQ(run({"verify", "SUMS"}).exitCode, 0);
    // With part 2's last byte changed, verify given that part fails it with exit 1 even though the
    // original is fine.
    write("movie.avi.002", source.mid(1000, 999) + "x");
    const ParcelonRun damaged = run({"verify", "movie.avi.002"});
    EXPECT_EQ(damaged.exitCode, 1) << "the original is fine, the part is not";
    EXPECT_TRUE(damaged.out.contains(QLatin1String("movie.avi.002: FAILED"))) << damaged.out.toStdString();
    EXPECT_TRUE(damaged.err.contains(QLatin1String("does not match its checksum"))) << damaged.err.toStdString();
    write("movie.avi.002", source.mid(1000, 1000));
    // A second, conflicting line for movie.avi makes verify fail.
    write("movie.avi.sha256", sums + QByteArray(64, '0') + "  movie.avi\n");
    EXPECT_EQ(run({"verify", "movie.avi.sha256"}).exitCode, 1);
    // A checksum file that is not there and a file holding no checksum lines are both refusals,
    // exit 3.
    EXPECT_EQ(run({"verify", "notes.sha256"}).exitCode, 3);
    write("notes", "no checksums");
    EXPECT_EQ(run({"verify", "notes"}).exitCode, 3);
}

TEST_F(ParcelonProgramTest, SmallerResplitRemovesOnlyProvenParts) {
    write("data.bin", Numbered(300));
    // 300 bytes in 50-byte parts fill six parts, and the split also writes an empty .007, which
    // the check below requires.
    ASSERT_EQ(run({"split", "data.bin", "-s", "50", "--no-batch", "--checksums"}).exitCode, 0);
    ASSERT_TRUE(exists("data.bin.007"));
    write("data.bin.008", "the user's own");
    // 120 bytes at 50 per part need only parts 1 to 3 (50, 50, 20), so parts 4 to 7 of the earlier
    // set lie beyond the new one.
    const QByteArray smaller = write("data.bin", Numbered(120));

    const ParcelonRun split = run({"split", "data.bin", "-s", "50", "--no-batch", "--checksums", "-y"});
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    // Parts 4 to 7 are named in the earlier checksum file and removed; .008 is not named there, so
    // it is listed as left alone.
    EXPECT_TRUE(split.err.startsWith("Removed from an earlier split of the same file (its checksum file proves this "
                                     "program wrote them):\ndata.bin.004\ndata.bin.005\ndata.bin.006\ndata.bin.007\n"))
        << split.err.toStdString();
    EXPECT_TRUE(split.err.contains("left as they are:\ndata.bin.008\n")) << split.err.toStdString();
    EXPECT_TRUE(exists("data.bin.003"));
    EXPECT_FALSE(exists("data.bin.004"));
    EXPECT_FALSE(exists("data.bin.007"));
    EXPECT_EQ(read("data.bin.008"), "the user's own");

    // The user's file is a part the checksum file does not name: the join says so rather than
    // leaving it out; the parts given exactly still join.
    const ParcelonRun join = run({"join", "data.bin.001", "-o", "back.bin"});
    EXPECT_EQ(join.exitCode, 3);
    EXPECT_TRUE(join.err.contains("Not named: data.bin.008")) << join.err.toStdString();
    EXPECT_FALSE(exists("back.bin"));
    // Listing the three parts with --order listed joins exactly those, so .008 no longer stops the
    // join.
    ASSERT_EQ(
        run({"join", "data.bin.001", "data.bin.002", "data.bin.003", "--order", "listed", "-o", "back.bin"}).exitCode,
        0);
    EXPECT_EQ(read("back.bin"), smaller);
}

TEST_F(ParcelonProgramTest, UnprovenHigherPartsRefusedEvenWithYes) {
    const QByteArray data = write("report.pdf", Numbered(10000));
    write("report.pdf.004", "x\n");
    write("report.pdf.017", "y\n");

    // Without checksums nothing shows where the old set ended, so any higher-numbered file, here
    // .004 and .017, blocks the split even with -y.
    const ParcelonRun refused = run({"split", "report.pdf", "-s", "4000", "--no-checksums", "-y"});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains(path("report.pdf.004") + "\n" + path("report.pdf.017") + "\n"))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("Nothing was written.\nAdd --checksums, or move those files elsewhere.\n"))
        << refused.err.toStdString();
    EXPECT_FALSE(exists("report.pdf.001"));

    // With --checksums the split of 10000 bytes into 4000, 4000 and 2000 goes ahead; the user's
    // files are named on stderr and kept.
    const ParcelonRun split = run({"split", "report.pdf", "-s", "4000", "--checksums", "--no-batch", "-y"});
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    EXPECT_TRUE(split.err.contains("report.pdf.004\nreport.pdf.017\n")) << split.err.toStdString();
    EXPECT_EQ(read("report.pdf.004"), "x\n");
    EXPECT_EQ(read("report.pdf.017"), "y\n");
    EXPECT_EQ(read("report.pdf.001") + read("report.pdf.002") + read("report.pdf.003"), data);
}

TEST_F(ParcelonProgramTest, QuestionsAreAskedOnATerminal) {
    write("data.bin", Numbered(300));
    write("data.bin.001", "old");
    // answer builds a responder that types its text once, at the first output showing the [y/N]
    // prompt, and nothing otherwise; the mutable asked flag stops a second answer.
    const auto answer = [](const char* typed) {
        return [typed, asked = false](const QString& shown, int) mutable {
            if (asked || !shown.contains(QLatin1String("[y/N]")))
                return QByteArray();
            asked = true;
            return QByteArray(typed);
        };
    };

    // Answering n cancels the split: exit 3, and the old part 1 stays.
    ParcelonRun split = RunParcelonOnTerminal(m_folder.path(), {"split", "data.bin", "-s", "100"}, answer("n\n"));
    EXPECT_EQ(split.exitCode, 3);
    EXPECT_TRUE(split.err.contains(QLatin1String("Process was canceled by user."))) << split.err.toStdString();
    EXPECT_EQ(read("data.bin.001"), "old");

    split = RunParcelonOnTerminal(m_folder.path(), {"split", "data.bin", "-s", "100", "--no-batch"}, answer("y\n"));
    EXPECT_EQ(split.exitCode, 0) << split.err.toStdString();
    EXPECT_EQ(read("data.bin.001"), Numbered(100));

    // Ctrl+C while the question waits ends at once, writing nothing more.
    QFile::remove(path("data.bin.002"));
    write("data.bin.001", "old");
    // SIGINT is sent to the process while the prompt waits; 130 is the interrupt's exit code, and
    // neither part is written.
    split = RunParcelonOnTerminal(m_folder.path(), {"split", "data.bin", "-s", "100"},
                                  [interrupted = false](const QString& shown, int pid) mutable {
                                      if (!interrupted && shown.contains(QLatin1String("[y/N]")))
                                          interrupted = ::kill(pid, SIGINT) == 0;
                                      return QByteArray();
                                  });
    EXPECT_EQ(split.exitCode, 130);
    EXPECT_EQ(read("data.bin.001"), "old");
    EXPECT_FALSE(exists("data.bin.002"));
}

TEST_F(ParcelonProgramTest, TheJoinOutputCanBeRenamedOnATerminal) {
    write("p.001", "ab");
    write("p.002", "cd");
    write("p", "taken");
    // step walks the two prompts in order: y to the [y/n/C] question about the taken name p, then
    // a new name at the Name: prompt.
    int step = 0;
    const ParcelonRun join =
        RunParcelonOnTerminal(m_folder.path(), {"join", "p.001", "p.002"}, [&step](const QString& shown, int) {
            if (step == 0 && shown.contains(QLatin1String("[y/n/C]"))) {
                ++step;
                return QByteArray("y\n");
            }
            if (step == 1 && shown.contains(QLatin1String("Name: "))) {
                ++step;
                return QByteArray("renamed\n");
            }
            return QByteArray();
        });
    EXPECT_EQ(join.exitCode, 0) << join.err.toStdString();
    // The taken output keeps its bytes, and the join goes to the typed name instead.
    EXPECT_EQ(read("p"), "taken");
    EXPECT_EQ(read("renamed"), "abcd");
}

} // namespace

// SIGTERM while the join waits for a FIFO's writer: the parts before it are deleted and named.
// The same join given as a glob would give it afterwards (only the parts still there) resumes.
void ParcelonProgramTest::stopADeletingJoinAtItsThirdPart(const QStringList& given) {
    write("x.001", "one");
    write("x.002", "two");
    // x.003 is a FIFO: opening it for reading blocks until a writer comes, which holds the join at
    // its third part.
    ASSERT_EQ(::mkfifo(path("x.003").toLocal8Bit().constData(), 0600), 0);
    write("x.004", "four");
    QProcess first;
    first.setWorkingDirectory(m_folder.path());
    // Started directly rather than through RunParcelon, so the test can signal the process while
    // it runs.
    first.start(QStringLiteral(PARCELON_BINARY_DIR "/parcelon"),
                QStringList{"join"} + given + QStringList{"--delete-parts", "-q"});
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // Polls for up to 20 seconds until x holds the bytes of the first two parts.
    while (read("x") != "onetwo" && waited.elapsed() < 20000)
        QThread::msleep(20);
    QThread::msleep(100); // now blocked in opening the FIFO
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(20000));
    const QString told = QString::fromUtf8(first.readAllStandardError());
    // 143 is the SIGTERM exit code; stderr names the deleted parts, the output that now holds
    // their bytes, and its 6 bytes, one plus two.
    EXPECT_EQ(first.exitCode(), 143) << told.toStdString();
    EXPECT_TRUE(told.contains(":\nx.001\nx.002\nRepeat")) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("now only in '%1'").arg(path("x")))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("'%1' is incomplete: the file holds only 6 bytes so far").arg(path("x"))))
        << told.toStdString();
    EXPECT_FALSE(exists("x.001"));
}

// The writer's open blocks until a reader opens x.003, so body must run a join that reaches the
// FIFO, or writer.join() never returns.
void ParcelonProgramTest::whileTheFifoIsFed(const std::function<void()>& body) {
    std::thread writer([&] {
        const int fifo = ::open(path("x.003").toLocal8Bit().constData(), O_WRONLY);
        // The five bytes of three go into the FIFO, and closing it gives the reader end of file.
        EXPECT_EQ(::write(fifo, "three", 5), 5);
        ::close(fifo);
    });
    body();
    writer.join();
}

TEST_F(ParcelonProgramTest, InterruptedDeletingJoinResumes) {
    stopADeletingJoinAtItsThirdPart({"x.001", "x.002", "x.003", "x.004"});
    // A fatal failure inside the helper only returns from the helper, so the test checks for it
    // and stops here.
    if (HasFatalFailure())
        return;

    ParcelonRun again;
    whileTheFifoIsFed([&] { again = run({"join", "x.003", "x.004", "--delete-parts", "-y"}); });
    EXPECT_EQ(again.exitCode, 1) << again.err.toStdString(); // the FIFO is left
    EXPECT_EQ(read("x"), "onetwothreefour");
    EXPECT_TRUE(again.err.contains("An interrupted join was resumed")) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(path("x.003") + ": not a regular file")) << again.err.toStdString();
    EXPECT_FALSE(exists("x.004"));
    // Hidden and system entries are listed too, so a leftover record or part would show; only x
    // and the FIFO remain.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({"x", "x.003"}));
}

// Part 1 and the original's name (now the interrupted join's output) stand for the same join; a
// join whose output is gone is refused with what to do, and its record is kept.
TEST_F(ParcelonProgramTest, AnyFormOfCommandResumesJoin) {
    // Both the part-1 name and the output's name must resume; after each form the FIFO and x are
    // removed so the next form starts from scratch.
    for (const QString& form : {QStringLiteral("x.001"), QStringLiteral("x")}) {
        SCOPED_TRACE(form.toStdString());
        stopADeletingJoinAtItsThirdPart({form});
        if (HasFatalFailure())
            return;
        ParcelonRun again;
        whileTheFifoIsFed([&] { again = run({"join", form, "--delete-parts", "-y"}); });
        EXPECT_EQ(read("x"), "onetwothreefour");
        EXPECT_TRUE(again.err.contains("An interrupted join was resumed")) << again.err.toStdString();
        ASSERT_TRUE(QFile::remove(path("x.003")));
        // A finished resume leaves no .x.parcelon-join record behind.
        EXPECT_FALSE(exists(".x.parcelon-join"));
        ASSERT_TRUE(QFile::remove(path("x")));
    }

    stopADeletingJoinAtItsThirdPart({"x.001"});
    // With the output removed, the record refers to bytes that are gone, so the join must refuse
    // with exit 3, keep the record and write nothing.
    ASSERT_TRUE(QFile::remove(path("x")));
    const ParcelonRun refused = run({"join", "x.001", "--delete-parts", "-y"});
    EXPECT_EQ(refused.exitCode, 3) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("remove the record '%1' by hand").arg(path(".x.parcelon-join"))))
        << refused.err.toStdString();
    EXPECT_TRUE(exists(".x.parcelon-join"));
    EXPECT_FALSE(exists("x"));
}

// A stop signal that cuts short a system call ends the operation as a stop, not as a failure:
// here the open of an output that is a FIFO, which waits for a reader.
TEST_F(ParcelonProgramTest, AStopSignalDuringAnOpenExitsAsAStop) {
    write("x.001", "one");
    write("x.002", "two");
    // x itself is the FIFO, so the join blocks opening its output, since no reader ever comes.
    ASSERT_EQ(::mkfifo(path("x").toLocal8Bit().constData(), 0600), 0);
    // Each stop signal gives 128 plus its number: 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP.
    for (const auto& [signalNumber, exitCode] :
         {std::pair(SIGINT, 130), std::pair(SIGTERM, 143), std::pair(SIGHUP, 129)}) {
        QProcess join;
        join.setWorkingDirectory(m_folder.path());
        join.start(QStringLiteral(PARCELON_BINARY_DIR "/parcelon"), {"join", "x.001", "-y", "-q"});
        ASSERT_TRUE(join.waitForStarted());
        QThread::msleep(300); // now blocked in opening the FIFO
        ::kill(static_cast<pid_t>(join.processId()), signalNumber);
        ASSERT_TRUE(join.waitForFinished(20000));
        EXPECT_EQ(join.exitCode(), exitCode) << QString::fromUtf8(join.readAllStandardError()).toStdString();
        // The parts keep their bytes after each stop.
        EXPECT_EQ(read("x.001"), "one");
        EXPECT_EQ(read("x.002"), "two");
    }
}

// A join that ends early leaves what it wrote under the original's name; the user is told that
// the file is incomplete, so that it is never taken for the original.
TEST_F(ParcelonProgramTest, AJoinEndedByAnErrorNamesItsOutputIncomplete) {
    write("x.001", "one");
    // Part 2 is a folder, so reading it fails after part 1 has been written to x.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("x.002"));
    write("x.003", "three");

    const ParcelonRun join = run({"join", "x.001", "x.002", "x.003", "-y"});

    // x keeps the 3 bytes of part 1, and the message names it incomplete; part 3 stays, since no
    // part is deleted.
    EXPECT_EQ(join.exitCode, 1);
    EXPECT_TRUE(join.err.contains(QStringLiteral("'%1' is incomplete: the file holds only the first 3 bytes and is "
                                                 "not the original. No part was deleted")
                                      .arg(path("x"))))
        << join.err.toStdString();
    EXPECT_EQ(read("x"), "one");
    EXPECT_EQ(read("x.003"), "three");
}

// A FIFO or a device under the checksum file's name is refused in words, not with EINVAL's text.
TEST_F(ParcelonProgramTest, AChecksumFileThatIsNoRegularFileIsNamedSo) {
    write("x.001", "one");
    write("x.002", "two");
    // With x.sha256 a FIFO, join and verify, in English and in German, must fail with exit 1 and
    // name the file's kind in words.
    ASSERT_EQ(::mkfifo(path("x.sha256").toLocal8Bit().constData(), 0600), 0);
    for (const auto& [language, reason] :
         {std::pair("1", "not a regular file"), std::pair("2", "keine gewöhnliche Datei")}) {
        m_store.Push("Language", language);
        for (const QStringList& command : {QStringList{"join", "x.001", "-y"}, QStringList{"verify", "x.sha256"}}) {
            const ParcelonRun refused = run(command);
            EXPECT_EQ(refused.exitCode, 1) << command.join(' ').toStdString();
            EXPECT_TRUE(refused.err.contains(QStringLiteral("x.sha256: ") + QString::fromUtf8(reason)))
                << refused.err.toStdString();
            EXPECT_FALSE(refused.err.contains(QStringLiteral("Invalid argument"))) << refused.err.toStdString();
        }
    }
    EXPECT_FALSE(exists("x"));
}

TEST_F(ParcelonProgramTest, ChecksumFileFollowsSettingVerifyTells) {
    write("data.bin", Numbered(2500));
    // ChecksumFile 0 in the store leaves out the .sha256 until --checksums asks for it.
    m_store.Push("ChecksumFile", "0");
    ASSERT_EQ(run({"split", "data.bin", "-s", "1000", "--no-batch"}).exitCode, 0);
    EXPECT_FALSE(exists("data.bin.sha256"));
    const ParcelonRun split = run({"split", "data.bin", "-s", "1000", "--no-batch", "--checksums", "-y"});
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    EXPECT_TRUE(exists("data.bin.sha256"));

    // Given one part, verify checks every line of the set's checksum file, the original's
    // included.
    const ParcelonRun good = run({"verify", "data.bin.002"});
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    EXPECT_EQ(good.out, QStringLiteral("data.bin.001: OK\ndata.bin.002: OK\ndata.bin.003: OK\ndata.bin: OK\n"));

    QFile::remove(path("data.bin"));
    QByteArray damaged = read("data.bin.002");
    // One bit of byte 500 in part 2 is flipped; with the original removed, the German output marks
    // part 2 FEHLERHAFT and the original fehlt.
    damaged[500] = static_cast<char>(damaged[500] ^ 1);
    write("data.bin.002", damaged);
    m_store.Push("Language", "2");
    const ParcelonRun bad = run({"verify", "data.bin"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out,
              QStringLiteral("data.bin.001: OK\ndata.bin.002: FEHLERHAFT\ndata.bin.003: OK\ndata.bin: fehlt\n"));

    // The file has the checksum extension but holds only words, so verify refuses it rather than
    // failing a check.
    write("notes.sha256", "just some words\n");
    const ParcelonRun notChecksums = run({"verify", "notes.sha256"});
    EXPECT_EQ(notChecksums.exitCode, 3) << "a refusal, not a failed check";
    EXPECT_TRUE(notChecksums.err.contains(QStringLiteral("keine Prüfsummendatei"))) << notChecksums.err.toStdString();
}

// A file manager's .crc beside parts that lack the original's extension: the join takes the name
// it gives, checks the whole against it and says so; verify reads it as well.
TEST_F(ParcelonProgramTest, JoinBesideForeignCrcTakesItsName) {
    const QByteArray original = Numbered(2500);
    for (int index = 0; index < 3; ++index)
        write(QStringLiteral("movie.00%1").arg(index + 1), original.mid(index * 1000, 1000));
    // zlib's crc32 of the whole original is written as 8 lowercase hex digits with leading zeros,
    // in a key=value .crc file with CR LF line ends.
    const auto crc =
        crc32(0L, reinterpret_cast<const Bytef*>(original.constData()), static_cast<uInt>(original.size()));
    write("movie.crc", QStringLiteral("filename=movie.avi\r\nsize=2500\r\ncrc32=%1\r\n")
                           .arg(static_cast<qulonglong>(crc), 8, 16, QChar('0'))
                           .toUtf8());

    // The parts are named movie.00N without .avi, so the output's name movie.avi comes from the
    // .crc's filename line.
    const ParcelonRun join = run({"join", "movie.001"});
    EXPECT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_EQ(read("movie.avi"), original);
    EXPECT_EQ(join.out, QStringLiteral("Verified: '%1' matches '%2'.\n").arg(path("movie.avi"), "movie.crc"));
    const ParcelonRun verify = run({"verify", "movie.crc"});
    EXPECT_EQ(verify.exitCode, 0) << verify.err.toStdString();
    EXPECT_EQ(verify.out, QStringLiteral("movie.avi: OK\n"));

    // A .crc that names a path is not taken at its word: nothing is joined.
    write("movie.crc", "filename=../movie.avi\ncrc32=12345678\n");
    QFile::remove(path("movie.avi"));
    const ParcelonRun refused = run({"join", "movie.001"});
    // Any non-zero exit will do, provided no file appears as movie.avi, movie or ../movie.avi.
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(path("movie.avi")));
    EXPECT_FALSE(QFileInfo::exists(path("movie")));
    EXPECT_FALSE(QFileInfo::exists(path("../movie.avi")));
}

TEST_F(ParcelonProgramTest, AJoinBesideItsChecksumFileIsVerified) {
    const QByteArray original = write("data.bin", Numbered(2500));
    ASSERT_EQ(run({"split", "data.bin", "-s", "1000", "--no-batch", "--checksums"}).exitCode, 0);
    QFile::remove(path("data.bin"));
    const QStringList parts{"join", "data.bin.001", "data.bin.002", "data.bin.003"};

    // The checksum file beside the parts checks the whole output, and stdout says so unless -q is
    // given.
    ParcelonRun join = run(parts + QStringList{"-o", "loud"});
    EXPECT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_EQ(read("loud"), original);
    EXPECT_EQ(join.out, QStringLiteral("Verified: '%1' matches '%2'.\n").arg(path("loud"), "data.bin.sha256"));
    join = run(parts + QStringList{"-o", "quiet", "-q"});
    EXPECT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_TRUE(join.out.isEmpty());

    QByteArray damaged = read("data.bin.002");
    damaged[10] = static_cast<char>(damaged[10] ^ 1);
    write("data.bin.002", damaged);
    // With one bit of part 2 flipped, the join fails with exit 1 and keeps the damaged part
    // despite --delete-parts.
    join = run(parts + QStringList{"-o", "damaged", "--delete-parts"});
    EXPECT_EQ(join.exitCode, 1);
    EXPECT_TRUE(join.err.contains("The part 'data.bin.002' is damaged: it does not match its checksum in "
                                  "'data.bin.sha256'."))
        << join.err.toStdString();
    EXPECT_EQ(read("data.bin.002"), damaged);

    // A part named in the checksum file but gone is a refusal, exit 3, before any output is made.
    QFile::remove(path("data.bin.003"));
    join = run(parts + QStringList{"-o", "missing"});
    EXPECT_EQ(join.exitCode, 3) << "a refusal: nothing was written";
    EXPECT_TRUE(join.err.contains("These parts named in the checksum file 'data.bin.sha256' are missing:\n"
                                  "data.bin.003\nNothing was written."))
        << join.err.toStdString();
    EXPECT_FALSE(exists("missing"));
}

// Parts given from two folders: the checksum file that would excuse the gap lies beside a part the
// join does not begin with, so it excuses nothing, and the join is refused with every part kept.
TEST_F(ParcelonProgramTest, OnlyCheckingChecksumFileExcusesGap) {
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("a"));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("b"));
    write("b/movie.avi", Numbered(3000));
    // After the split, part 1 moves to a and part 2 is removed, so b holds only part 3 and the
    // checksum file.
    ASSERT_EQ(run({"split", "b/movie.avi", "-s", "1000", "-d", path("b"), "--checksums", "--no-batch", "-q"}).exitCode,
              0);
    ASSERT_TRUE(QFile::remove(path("b/movie.avi")));
    ASSERT_TRUE(QFile::rename(path("b/movie.avi.001"), path("a/movie.avi.001")));
    ASSERT_TRUE(QFile::remove(path("b/movie.avi.002")));

    // Ordered by number, the join begins with part 1 in a, where no checksum file lies, so the gap
    // at part 2 is not excused: exit 3, with both parts kept despite --delete-parts.
    const ParcelonRun join = run({"join", "b/movie.avi.003", "a/movie.avi.001", "--delete-parts", "-y"});
    EXPECT_EQ(join.exitCode, 3) << join.err.toStdString();
    EXPECT_EQ(read("a/movie.avi.001"), Numbered(3000).left(1000));
    EXPECT_EQ(read("b/movie.avi.003"), Numbered(3000).mid(2000));
    EXPECT_FALSE(exists("movie.avi"));
}

// A checksum file made another way than a split writes it (a comment, tagged lines, CR LF) proves
// nothing, however well its lines match: the pieces beyond the new split stay the user's.
TEST_F(ParcelonProgramTest, ForeignChecksumFileProvesNothing) {
    const QByteArray original = write("movie.avi", Numbered(5000));
    // A comment line, tagged SHA256 (name) = hash lines and CR LF ends: each line matches a piece,
    // yet the file is not in the split's own form.
    QByteArray lines = "# made by hand\r\n";
    for (int piece = 1; piece <= 5; ++piece) {
        const QString name = QStringLiteral("movie.avi.%1").arg(piece, 3, 10, QLatin1Char('0'));
        const QByteArray bytes = write(name, original.mid((piece - 1) * 1000, 1000));
        lines += "SHA256 (" + name.toUtf8() +
                 ") = " + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "\r\n";
    }
    lines += "SHA256 (movie.avi) = " + QCryptographicHash::hash(original, QCryptographicHash::Sha256).toHex() + "\r\n";
    write("movie.avi.sha256", lines);

    // The new set of 2500-byte parts ends before .004, so .004 and .005 lie beyond it and must
    // keep their bytes.
    const ParcelonRun split =
        run({"split", "movie.avi", "-s", "2500", "--checksums", "--no-batch", "--no-script", "-y"});
    EXPECT_EQ(split.exitCode, 0) << split.err.toStdString();
    EXPECT_EQ(read("movie.avi.004"), original.mid(3000, 1000));
    EXPECT_EQ(read("movie.avi.005"), original.mid(4000, 1000));
}

// The window's rows and CSV choices hold for the tool as every stored setting does; whole bytes
// asked for set them aside, and a stored row count that is no number refuses before writing.
TEST_F(ParcelonProgramTest, StoredRowsAndCsvChoicesHoldUnlessSetAside) {
    const QByteArray header("id;v\n");
    // The first record's quoted field holds a comma and a line break, so it spans two text lines
    // yet counts as one row.
    const QByteArray records[] = {"1;\"a,\nb\"\n", "2;c\n", "3;d\n"};
    write("data.csv", header + records[0] + records[1] + records[2]);
    // With these stored values the split goes by rows: two rows per part, named data-NNN.csv, each
    // starting with the header, and no batch file.
    m_store.Push("SplitMode", "3");
    m_store.Push("RowsPerPart", "2");
    m_store.Push("CsvParts", "1");
    m_store.Push("CsvDelimiter", "2");
    m_store.Push("BatchFile", "0");
    const ParcelonRun split = run({"split", "data.csv"});
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    // Two rows, then one: the quoted line break did not end a row.
    EXPECT_EQ(read("data-001.csv"), header + records[0] + records[1]);
    EXPECT_EQ(read("data-002.csv"), header + records[2]);

    const QByteArray other = write("other.csv", header + records[1] + records[2]);
    // --no-lines-whole sets the stored row mode aside, giving plain 10-byte parts with the usual
    // .001 names.
    const ParcelonRun bytes = run({"split", "other.csv", "--no-lines-whole", "-s", "10"});
    ASSERT_EQ(bytes.exitCode, 0) << bytes.err.toStdString();
    EXPECT_EQ(read("other.csv.001"), other.left(10));
    EXPECT_FALSE(exists("other-001.csv"));

    // A stored row count that is no number is a refusal, exit 3, and the message quotes the stored
    // value.
    m_store.Push("RowsPerPart", "x");
    const ParcelonRun refused = run({"split", "other.csv", "-d", "sub"});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("lines per part ('x')"))) << refused.err.toStdString();
}
