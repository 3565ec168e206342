#include "core/TBReg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Program = QStringLiteral(PARCELON_BINARY_DIR "/parcelon");

struct ShellRun {
    int exitCode = -1; // of the shell: the pipeline's status as the script sets it
    QByteArray out;
    QString err;
};

// `parcelon` in pipelines as a user types them: bash runs `script` in the test's folder with
// $P naming the program.
class ParcelonPipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        QFile::remove(m_store.storePath());
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    QByteArray write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return bytes;
    }

    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool exists(const QString& name) const { return QFileInfo::exists(path(name)); }

    QStringList partsIn(const QString& folder, const QString& pattern) const {
        return QDir(path(folder)).entryList({pattern}, QDir::Files, QDir::Name);
    }

    ShellRun shell(const QString& script) const {
        QProcess process;
        process.setWorkingDirectory(m_folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("P"), Program);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
        process.closeWriteChannel();
        ShellRun run;
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = process.exitCode();
        run.out = process.readAllStandardOutput();
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Bytes that differ from place to place, so a part in the wrong order shows.
    static QByteArray Numbered(int size) {
        QByteArray bytes;
        for (int i = 0; i < size; ++i)
            bytes.append(static_cast<char>((i * 7 + i / 251) & 0xff));
        return bytes;
    }

    QTemporaryDir m_folder;
    const TBReg m_store{QStringLiteral("Parcelon"), QStringLiteral("Brimvale")};
};

TEST_F(ParcelonPipeTest, PipeSplitMatchesSplitAndSha256sum) {
    // The size decides how the last part ends: short, full with an empty part after it, or alone.
    for (const int size : {1, 1000, 2500, 3000, 70000}) {
        SCOPED_TRACE(size);
        QDir(path(QString())).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path("ours")) && QDir().mkpath(path("gnu")));
        const QByteArray data = write("ours/data.bin", Numbered(size));

        const ShellRun split =
            shell("cat ours/data.bin | $P split - --name data.bin -s 1000 -d ours --checksums --script --no-batch "
                  "--recovery 1");
        ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
        ASSERT_EQ(shell("split -b 1000 --numeric-suffixes=1 -a 3 ours/data.bin gnu/data.bin.").exitCode, 0);
        const QStringList gnuParts = partsIn("gnu", "data.bin.*");
        QStringList ourParts = partsIn("ours", "data.bin.[0-9]*");
        // Our set says where an exact multiple ends with an empty last part; split writes none.
        if (size % 1000 == 0 && size > 0) {
            ASSERT_FALSE(ourParts.isEmpty());
            EXPECT_EQ(QFileInfo(path("ours/" + ourParts.last())).size(), 0);
            ourParts.removeLast();
        }
        ASSERT_EQ(ourParts, gnuParts);
        for (const QString& name : gnuParts)
            EXPECT_EQ(read("ours/" + name), read("gnu/" + name)) << name.toStdString();

        // Standard input redirected from a file has a size: the same parts, and a file no larger than
        // one part is refused, as when it is named.
        ASSERT_TRUE(QDir().mkpath(path("redirected")));
        const ShellRun redirected =
            shell("$P split - --name data.bin -s 1000 -d redirected --no-batch < ours/data.bin");
        EXPECT_EQ(redirected.exitCode, size <= 1000 ? 3 : 0) << redirected.err.toStdString();
        if (size > 1000) {
            for (const QString& name : partsIn("ours", "data.bin.[0-9]*"))
                EXPECT_EQ(read("redirected/" + name), read("ours/" + name)) << name.toStdString();
        }

        const ShellRun check = shell("cd ours && sha256sum -c --strict data.bin.sha256");
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        // The recovery set, made from the parts once written, leaves an empty last part out.
        const ShellRun verify = shell("cd ours && (! command -v par2 >/dev/null || par2 verify -q data.bin.par2)");
        EXPECT_EQ(verify.exitCode, 0) << verify.out.toStdString() << verify.err.toStdString();
        ASSERT_EQ(shell("cd ours && mv data.bin original && sh data.bin.sh >/dev/null").exitCode, 0);
        EXPECT_EQ(read("ours/data.bin"), data);
    }
}

TEST_F(ParcelonPipeTest, JoinToStandardOutputWritesOnlyTheBytes) {
    const QByteArray data = write("movie.avi", Numbered(250000));
    ASSERT_EQ(shell("$P split movie.avi -s 100K --checksums --no-batch --no-script").exitCode, 0);

    const ShellRun join = shell("set -o pipefail; $P join movie.avi.001 -o - | cmp - movie.avi");
    EXPECT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_TRUE(join.err.contains("Verified: 'standard output' matches 'movie.avi.sha256'.")) << join.err.toStdString();

    const ShellRun toFile = shell("$P join movie.avi.001 -o - --keep-parts -y > joined");
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
    EXPECT_TRUE(toFile.out.isEmpty());
    EXPECT_EQ(read("joined"), data);
    for (const char* part : {"movie.avi.001", "movie.avi.002", "movie.avi.003"})
        EXPECT_TRUE(exists(part)) << part;
    // Nothing is written under the name standard output goes by, or under "-".
    EXPECT_EQ(
        QDir(m_folder.path()).entryList(QDir::Files, QDir::Name),
        QStringList({"joined", "movie.avi", "movie.avi.001", "movie.avi.002", "movie.avi.003", "movie.avi.sha256"}));
}

TEST_F(ParcelonPipeTest, AJoinToStandardOutputEndsLoudly) {
    write("movie.avi", Numbered(3000000));
    ASSERT_EQ(shell("$P split movie.avi -s 1M --checksums --no-batch --no-script").exitCode, 0);

    // The reader quits after one byte: the rest cannot be written.
    const ShellRun quit = shell("$P join movie.avi.001 -o - | head -c 1 >/dev/null; exit ${PIPESTATUS[0]}");
    EXPECT_EQ(quit.exitCode, 1);
    EXPECT_TRUE(quit.err.contains("quit before the end (Broken pipe)")) << quit.err.toStdString();

    // Standard output redirected into a part would overwrite it while it is read.
    const QByteArray third = read("movie.avi.003");
    const ShellRun intoPart = shell("$P join movie.avi.001 -o - >> movie.avi.003");
    EXPECT_EQ(intoPart.exitCode, 3) << intoPart.err.toStdString();
    EXPECT_EQ(read("movie.avi.003"), third);

    QFile damaged(path("movie.avi.002"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(damaged.seek(5));
    ASSERT_EQ(damaged.write("X"), 1);
    damaged.close();
    const ShellRun mismatch = shell("$P join movie.avi.001 -o - > out");
    EXPECT_EQ(mismatch.exitCode, 1);
    EXPECT_TRUE(mismatch.err.contains("The bytes written to standard output so far are wrong"))
        << mismatch.err.toStdString();
    for (const char* part : {"movie.avi.001", "movie.avi.002", "movie.avi.003"})
        EXPECT_TRUE(exists(part)) << part;
}

TEST_F(ParcelonPipeTest, UnworkableStreamsAreRefusedFirst) {
    write("movie.avi.001", "part");
    struct Case {
        const char* script;
        int exitCode;
        const char* says;
    };
    for (const Case& c : {
             Case{"$P split - --name data.bin -s 1K < /dev/null", 3, "Standard input was empty"},
             Case{": | $P split - --name data.bin -s 1K", 3, "Standard input was empty"},
             Case{"echo x | $P split - --name data.bin -n 3", 2, "needs a part size"},
             Case{"echo x | $P split - -s 1K", 2, "needs --name NAME"},
             Case{"echo x | $P split - --name sub/data.bin -s 1K", 2, "without a folder"},
             Case{"$P split movie.avi.001 --name data.bin -s 1", 2, "--name goes with '-' only"},
             Case{"$P join movie.avi.001 -o - --delete-parts", 2, "cannot go with -o -"},
         }) {
        SCOPED_TRACE(c.script);
        const ShellRun run = shell(c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_FALSE(exists("data.bin.001"));
        EXPECT_TRUE(exists("movie.avi.001"));
    }
}

TEST_F(ParcelonPipeTest, APipeSplitKeepsTheEarlierSplitRules) {
    // Unproven files named like later parts: a split without checksums cannot know where its set
    // will end, so it refuses before reading, also with -y.
    write("data.bin.005", "the user's own");
    const ShellRun refused = shell("echo abc | $P split - --name data.bin -s 1 --no-checksums -y");
    EXPECT_EQ(refused.exitCode, 3) << refused.err.toStdString();
    EXPECT_FALSE(exists("data.bin.001"));

    // A proven earlier set of more parts: what lies beyond the new set goes, the user's file stays.
    ASSERT_TRUE(QFile::remove(path("data.bin.005")));
    write("data.bin", Numbered(300));
    ASSERT_EQ(shell("$P split data.bin -s 50 --checksums --no-batch --no-script").exitCode, 0);
    write("data.bin.008", "the user's own");
    const QByteArray smaller = Numbered(120);
    write("smaller", smaller);
    const ShellRun split =
        shell("cat smaller | $P split - --name data.bin -s 50 --checksums --no-batch --no-script -y");
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    EXPECT_TRUE(split.err.contains("data.bin.004\ndata.bin.005\ndata.bin.006\ndata.bin.007\n"))
        << split.err.toStdString();
    EXPECT_FALSE(exists("data.bin.004"));
    EXPECT_FALSE(exists("data.bin.007"));
    EXPECT_EQ(read("data.bin.008"), "the user's own");
    EXPECT_EQ(read("data.bin.001") + read("data.bin.002") + read("data.bin.003"), smaller);

    // Existing parts are not overwritten without -y: standard input carries the bytes, not answers.
    const ShellRun again = shell("echo new | $P split - --name data.bin -s 50 --checksums --no-batch --no-script");
    EXPECT_EQ(again.exitCode, 3) << again.err.toStdString();
    EXPECT_EQ(read("data.bin.001"), smaller.left(50));

    // Recovery files of an earlier set that nothing proves: refused before a byte is written, as
    // a split of a file is, though the pipe's end is not known yet.
    ASSERT_EQ(shell("$P split data.bin -s 50 --recovery 1 --checksums --no-batch --no-script -y").exitCode, 0);
    ASSERT_TRUE(QFile::remove(path("data.bin.sha256")));
    const QByteArray earlierFirst = read("data.bin.001");
    const ShellRun recovery =
        shell("cat smaller | $P split - --name data.bin -s 50 --checksums --no-batch --no-script -y");
    EXPECT_EQ(recovery.exitCode, 3) << recovery.err.toStdString();
    EXPECT_TRUE(recovery.err.contains("data.bin.par2")) << recovery.err.toStdString();
    EXPECT_EQ(read("data.bin.001"), earlierFirst);
}

TEST_F(ParcelonPipeTest, FullDiskDuringPipeSplitFailsKeepingParts) {
    ASSERT_TRUE(QFile::link("/dev/full", path("data.bin.002")));
    const ShellRun split = shell("head -c 3000 /dev/zero | $P split - --name data.bin -s 1000 --no-batch -y");
    EXPECT_EQ(split.exitCode, 1);
    EXPECT_TRUE(split.err.contains("data.bin.002: No space left on device")) << split.err.toStdString();
    EXPECT_EQ(read("data.bin.001"), QByteArray(1000, '\0'));
    EXPECT_FALSE(exists("data.bin.003"));
    EXPECT_FALSE(exists("data.bin.sha256"));
}

} // namespace
