/*
 * Runs the parcelon binary under strace so that every fchmod call fails with EPERM, splits a
 * 300-byte file into 100-byte pieces in batch script mode, and checks the outcome. The run must
 * still end with exit code 0 and name the script and the EPERM text on stderr. It must also leave
 * a non-empty script that is not executable.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A file system that refuses modes (a FAT stick) must not fail the split: the script runs as
// "sh NAME.sh" all the same. The refusal is made by strace's fault injection.
TEST(ScriptMode, UnexecutableScriptIsTold) {
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile source(folder.filePath(QStringLiteral("data.bin")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    ASSERT_EQ(source.write(QByteArray(300, 'x')), 300);
    source.close();
    // Taken from strerror in the local encoding, so the check matches the message the C library
    // gives for EPERM in the current locale.
    const QString errorText = QString::fromLocal8Bit(std::strerror(EPERM));

    QProcess process;
    process.setWorkingDirectory(folder.path());
    // -f follows child processes, and -qq with -o /dev/null keeps strace's own output off stderr,
    // so err holds only what parcelon writes.
    process.start(strace, {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fchmod", "-e", "inject=fchmod:error=EPERM",
                           QStringLiteral(PARCELON_BINARY_DIR "/parcelon"), "split", "data.bin", "-s", "100", "--batch",
                           "--script", "-y", "-q"});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());

    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(folder.filePath("data.bin.sh"))) << err.toStdString();
    EXPECT_TRUE(err.contains(errorText)) << err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("data.bin.004")));
    EXPECT_TRUE(QFileInfo(folder.filePath("data.bin.sh")).size() > 0);
    EXPECT_FALSE(QFileInfo(folder.filePath("data.bin.sh")).isExecutable());
}

} // namespace
