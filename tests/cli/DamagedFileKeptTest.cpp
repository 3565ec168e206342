#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// On file systems without a rename that refuses to replace, a repair keeps the damaged part by a
// hard link, or where there are none either, refuses: a plain rename could overwrite a file that
// appears meanwhile. strace's fault injection plays such file systems.
class DamagedFileKept : public ::testing::Test {
protected:
    void SetUp() override {
        m_strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (m_strace.isEmpty())
            GTEST_SKIP() << "strace is not installed";
        ASSERT_TRUE(m_folder.isValid());
        QByteArray source;
        for (int i = 0; i < 5000; ++i)
            source.append(static_cast<char>(i * 7 % 251));
        write("data.bin", source);
        ASSERT_EQ(parcelon({}, {"split", "data.bin", "-s", "1000", "--recovery", "1", "--no-batch", "-y", "-q"}), 0);
        m_part = read("data.bin.002");
        m_damaged = QByteArray(m_part).replace(10, 3, "xyz");
        write("data.bin.002", m_damaged);
    }

    // Runs parcelon under strace with `faults` injected: the exit code.
    int parcelon(const QStringList& faults, const QStringList& args) {
        QStringList command{"-f", "-qq", "-o", "/dev/null"};
        for (const QString& fault : faults)
            command << "-e" << fault;
        command << QStringLiteral(PARCELON_BINARY_DIR "/parcelon") << args;
        QProcess process;
        process.setWorkingDirectory(m_folder.path());
        process.start(m_strace, command);
        EXPECT_TRUE(process.waitForFinished(60000));
        m_err = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    // The folder's file names, sorted, one text to compare.
    QString names(const QStringList& more = {}) const {
        QStringList all = QDir(m_folder.path()).entryList(QDir::Files) + more;
        all.sort();
        return all.join(u' ');
    }
    QByteArray read(const QString& name) const {
        QFile file(m_folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QString m_strace;
    QTemporaryDir m_folder;
    QByteArray m_part;
    QByteArray m_damaged;
    QString m_err;
};

TEST_F(DamagedFileKept, ByHardLinkWhereRenameCannotRefuse) {
    const QString expected = names({"data.bin.002.damaged"});
    ASSERT_EQ(parcelon({"inject=renameat2:error=EINVAL"}, {"repair", "data.bin"}), 0) << m_err.toStdString();
    EXPECT_EQ(read("data.bin.002"), m_part);
    EXPECT_EQ(read("data.bin.002.damaged"), m_damaged);
    EXPECT_EQ(names(), expected);
}

TEST_F(DamagedFileKept, RefusedWithoutLinksEither) {
    const QString before = names();
    EXPECT_EQ(parcelon({"inject=renameat2:error=EINVAL", "inject=link,linkat:error=EPERM"}, {"repair", "data.bin"}), 1);
    EXPECT_TRUE(m_err.contains(m_folder.filePath("data.bin.002"))) << m_err.toStdString();
    EXPECT_TRUE(m_err.contains(QString::fromLocal8Bit(std::strerror(ENOTSUP)))) << m_err.toStdString();
    EXPECT_EQ(read("data.bin.002"), m_damaged);
    EXPECT_EQ(names(), before);
}

} // namespace
