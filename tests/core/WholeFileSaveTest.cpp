/*
 * Checks saveWholeFile end to end: a second, shorter save must leave only the new bytes, and once
 * the folder is full a save must return false with a reason while the earlier content stays
 * readable and no other file is left beside it.
 */
#include "core/WholeFileSave.h"
#include "support/FullFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields a marker that never equals expected content, so the
    // failure shows a value instead of an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(WholeFileSave, ReplacesTheWholeFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    QString reason;
    ASSERT_TRUE(saveWholeFile(path, "a much longer first version", reason)) << qPrintable(reason);
    // The second text is shorter than the first, so leftover bytes would show if the file were
    // overwritten in place rather than replaced.
    ASSERT_TRUE(saveWholeFile(path, "second", reason)) << qPrintable(reason);
    EXPECT_EQ(contentOf(path), "second");
}

TEST(WholeFileSave, AFullDiskFailsAndKeepsThePreviousFile) {
    FullFolder folder;
    const QString path = folder.filePath(QStringLiteral("kept.txt"));
    QString reason;
    ASSERT_TRUE(saveWholeFile(path, "previous", reason)) << qPrintable(reason);
    // The folder is filled only after "previous" is saved, so there is a prior version to keep.
    folder.fill();
    // Small enough to sit in the write buffer until the flush, and larger than a page.
    for (const QByteArray& bytes : {QByteArray("new"), QByteArray(100000, 'n')}) {
        // Cleared each round so the next check sees only this attempt's reason.
        reason.clear();
        EXPECT_FALSE(saveWholeFile(path, bytes, reason)) << bytes.size();
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(contentOf(path), "previous");
    }
    // Only kept.txt may remain, so no partial or temporary file survives a failed save.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("kept.txt")});
}
