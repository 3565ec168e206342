#include "ParcelonRunner.h"
#include "core/TBReg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Other tools' checksum files beside a set, and where standard output goes: what `parcelon`
// takes from them and what it refuses. Each test has a folder and an empty settings store.
class ChecksumSet : public ::testing::Test {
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
    QStringList names() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    ParcelonRun run(const QStringList& args) const { return RunParcelon(m_folder.path(), args); }

    // A shell command line in the folder, with `parcelon` the built tool: the exit code.
    int shell(const QString& line) const {
        QProcess process;
        process.setWorkingDirectory(m_folder.path());
        process.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"), QStringLiteral("parcelon() { \"%1\" \"$@\"; }; %2")
                                                 .arg(QStringLiteral(PARCELON_BINARY_DIR "/parcelon"), line)});
        EXPECT_TRUE(process.waitForFinished(30000));
        return process.exitCode();
    }

    // "m" of 2,500 bytes split into three parts with no checksum file of ours.
    QByteArray splitIntoThree(const QString& name = QStringLiteral("m")) {
        QByteArray bytes;
        for (int i = 0; i < 2500; ++i)
            bytes.append(static_cast<char>((i * 7 + i / 251) & 0xff));
        write(name, bytes);
        EXPECT_EQ(
            run({"split", name, "-s", "1000", "--no-checksums", "--no-batch", "--no-script", "-y", "-q"}).exitCode, 0);
        return bytes;
    }

    QTemporaryDir m_folder;
    const TBReg m_store{QStringLiteral("Parcelon"), QStringLiteral("Brimvale")};
};

// md5sum run over two of three parts: the join refuses, naming both lists, whatever -y and the
// delete option say, and verify does not call the set good. A gap the file shares is no better.
TEST_F(ChecksumSet, AFileNamingFewerPartsDecidesNothing) {
    splitIntoThree();
    ASSERT_TRUE(QFile::remove(path("m")));
    ASSERT_EQ(shell("md5sum m.001 m.003 >m.md5"), 0);
    const QStringList before = names();

    const ParcelonRun join = run({"join", "m.001", "-y", "--delete-parts"});
    EXPECT_EQ(join.exitCode, 3) << join.err.toStdString();
    EXPECT_TRUE(join.err.contains(QStringLiteral("The checksum file 'm.md5' does not describe these parts; nothing was "
                                                 "joined.\nIt names: m.001, m.003\nThe parts: m.001 … m.003\n"
                                                 "Not named: m.002")))
        << join.err.toStdString();
    EXPECT_EQ(names(), before);

    const ParcelonRun verify = run({"verify", "m.001"});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_EQ(verify.out, QStringLiteral("m.001: OK\nm.003: OK\nm.002: not named in the checksum file\n"));
    EXPECT_TRUE(verify.err.contains("it does not describe this set")) << verify.err.toStdString();

    ASSERT_TRUE(QFile::remove(path("m.002")));
    const ParcelonRun gap = run({"join", "m.001", "-y"});
    EXPECT_EQ(gap.exitCode, 3) << gap.err.toStdString();
    EXPECT_TRUE(gap.err.contains("Parts are missing: m.002")) << gap.err.toStdString();
    EXPECT_FALSE(exists("m"));
}

// The usual way to publish a hash: of the original alone. verify reads the parts in order as one
// file and says whether they join into it, writing nothing.
TEST_F(ChecksumSet, AnOriginalOnlyChecksumFileVerifiesTheParts) {
    for (const char* format : {"sha256", "crc"}) {
        SCOPED_TRACE(format);
        const QByteArray original = splitIntoThree();
        const QString checksumFile = QStringLiteral("m.") + format;
        if (QString(format) == "crc") {
            const auto crc =
                crc32(0L, reinterpret_cast<const Bytef*>(original.constData()), static_cast<uInt>(original.size()));
            write(checksumFile, QStringLiteral("filename=m\nsize=2500\ncrc32=%1\n")
                                    .arg(static_cast<qulonglong>(crc), 8, 16, QChar('0'))
                                    .toUtf8());
        } else {
            ASSERT_EQ(shell("sha256sum m >m.sha256"), 0);
        }
        ASSERT_TRUE(QFile::remove(path("m")));
        const QStringList before = names();

        ParcelonRun verify = run({"verify", "m.001"});
        EXPECT_EQ(verify.exitCode, 0) << verify.err.toStdString();
        EXPECT_EQ(verify.out, QStringLiteral("m: OK\n"));
        EXPECT_TRUE(verify.err.contains("The parts join into a file that matches the original's checksum."))
            << verify.err.toStdString();

        QByteArray damaged = read("m.002");
        damaged[7] = static_cast<char>(damaged[7] ^ 1);
        write("m.002", damaged);
        verify = run({"verify", checksumFile});
        EXPECT_EQ(verify.exitCode, 1);
        EXPECT_EQ(verify.out, QStringLiteral("m: FAILED\n"));
        EXPECT_EQ(names(), before);
        for (const QString& name : before)
            QFile::remove(path(name));
    }
}

// A .crc names the output. A name that is one of the set's files is not taken; a plain name of a
// file that is there replaces it only when the user names it, never on -y.
TEST_F(ChecksumSet, ACrcNeverChoosesAFileToReplace) {
    const QByteArray original = splitIntoThree(QStringLiteral("movie"));
    ASSERT_TRUE(QFile::remove(path("movie")));
    const auto crc =
        crc32(0L, reinterpret_cast<const Bytef*>(original.constData()), static_cast<uInt>(original.size()));
    const auto crcFile = [&](const QString& name) {
        return write("movie.crc", QStringLiteral("filename=%1\nsize=2500\ncrc32=%2\n")
                                      .arg(name)
                                      .arg(static_cast<qulonglong>(crc), 8, 16, QChar('0'))
                                      .toUtf8());
    };
    write("important.doc", "the user's own");
    crcFile("important.doc");

    ParcelonRun join = run({"join", "movie.001", "-y"});
    EXPECT_EQ(join.exitCode, 3) << join.err.toStdString();
    EXPECT_TRUE(join.err.contains("-y is not enough")) << join.err.toStdString();
    EXPECT_EQ(read("important.doc"), "the user's own");

    join = run({"join", "movie.001", "-o", "important.doc", "-y"});
    EXPECT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_EQ(read("important.doc"), original);

    const QByteArray ownName = crcFile("movie.crc");
    join = run({"join", "movie.001", "-y"});
    EXPECT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_EQ(read("movie.crc"), ownName);
    EXPECT_EQ(read("movie"), original);
    EXPECT_TRUE(join.err.contains("The name 'movie.crc' in the .crc file is no plain name outside the set"))
        << join.err.toStdString();
}

// Standard output closed by the shell is refused before anything is read; one that cannot take
// the joined bytes or the verdict line fails the command.
TEST_F(ChecksumSet, AStandardOutputThatCannotBeWrittenFails) {
    const QByteArray original = splitIntoThree(QStringLiteral("t"));
    ASSERT_EQ(shell("sha256sum t.001 t.002 t.003 t >t.sha256"), 0);
    EXPECT_EQ(shell("parcelon join t.001 -o - >&- 2>err"), 3);
    EXPECT_TRUE(read("err").contains("Standard output is closed")) << read("err").toStdString();
    EXPECT_EQ(shell("parcelon join t.001 -o - >/dev/full 2>/dev/null"), 1);
    EXPECT_EQ(shell("parcelon join t.001 -o joined >/dev/full 2>err"), 1);
    EXPECT_TRUE(read("err").contains("stdout: No space left on device")) << read("err").toStdString();
    EXPECT_EQ(read("joined"), original) << "the join itself is whole";
}

} // namespace
