/*
 * Checks the helpers that turn dragged, pasted and command-line input into local paths, and the
 * wording of the delete question. LocalPaths is expected to keep every local URL in the given
 * order, including folders and paths that do not exist, and to drop remote URLs and plain text.
 * ExistingFiles then narrows that list to files that exist. CommandLinePaths must decode encoded
 * file URIs into paths and leave every other argument exactly as given.
 */
#include "app/list/LocalFiles.h"
#include "app/list/ListQuestions.h"
#include "texts/MainTexts.h"

#include "TestFiles.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

TEST(LocalFiles, OnlyExistingLocalFilesAreTakenInTheirOrder) {
    QTemporaryDir dir;
    // The files are created in the opposite order to the URLs below, so the expected lists show
    // that URL order is kept rather than creation order.
    const QString second = makeTestFile(dir.path(), "second.bin", 2);
    const QString first = makeTestFile(dir.path(), "first.txt", 1);
    // Longer than the 259 characters an old buffer could hold.
    QString deep = dir.path();
    // Each pass appends a slash and 80 copies of one letter (a, b, c, then d), so the folder path
    // grows by 324 characters past the temporary folder.
    for (int i = 0; i < 4; ++i)
        deep += u'/' + QString(80, QChar(u'a' + i));
    QDir().mkpath(deep);
    const QString longName = makeTestFile(deep, "long.dat", 3);
    // Guards the premise of the case: if the temporary folder's path were unusually short, the
    // test would otherwise pass without covering a long name.
    ASSERT_GT(longName.size(), 300);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(dir.path()),
                  QUrl::fromLocalFile(dir.filePath("gone")), QUrl(QStringLiteral("https://www.brimvale.example/x.zip")),
                  QUrl::fromLocalFile(longName), QUrl::fromLocalFile(second)});
    const QStringList paths = LocalPaths(data);
    // LocalPaths keeps the folder and the missing path but drops the https URL.
    EXPECT_EQ(paths, QStringList({first, dir.path(), dir.filePath("gone"), longName, second}));
    // Only ExistingFiles removes the folder and the missing path, so the two steps must be applied
    // in this order to get the existing files.
    EXPECT_EQ(ExistingFiles(paths), QStringList({first, longName, second}));

    QMimeData copied;
    // The payload is an action line followed by one encoded URL per line; the action line is not
    // taken as a path, and the URL order is kept.
    copied.setData(QStringLiteral("x-special/gnome-copied-files"),
                   "copy\n" + QUrl::fromLocalFile(second).toEncoded() + "\n" + QUrl::fromLocalFile(first).toEncoded());
    EXPECT_EQ(LocalPaths(copied), QStringList({second, first}));

    QMimeData text;
    // A path given as plain text, with no URL list, yields nothing.
    text.setText(first);
    EXPECT_TRUE(LocalPaths(text).isEmpty());
}

// The wording differs between one file and several, so each language is checked at a count of one
// and at a larger count.
TEST(ListQuestions, DeleteQuestionForOneOrSeveralFiles) {
    const struct {
        int count;
        Language language;
        const char* text;
    } cases[] = {
        {1, Language::English, "Do you really want to delete 1  file from list?"},
        {3, Language::English, "Do you really want to delete all 3 files from list?"},
        {1, Language::German, "Möchten Sie 1 Datei wirklich aus der Liste löschen?"},
        {12, Language::German, "Möchten Sie alle 12 Dateien wirklich aus der Liste löschen?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeleteQuestionText(c.count, c.language), QString::fromUtf8(c.text)) << c.count;
}

TEST(LocalFiles, FileUrisOnTheCommandLineBecomePaths) {
    QTemporaryDir dir;
    // The name mixes quotes, a dollar sign, an ampersand, a backslash, a non-ASCII letter and a
    // literal %41, so the encoded URI case only passes if escapes are decoded exactly once.
    const QString awkward = makeTestFile(dir.path(), QString::fromUtf8("Bob's \"x\" $a & b ü\\z%41.txt"), 1);
    // A file whose name looks like a URI is taken as it stands.
    QDir(dir.path()).mkpath(QStringLiteral("file:"));
    makeTestFile(dir.path() + QStringLiteral("/file:"), QStringLiteral("x"), 1);
    const QString previous = QDir::currentPath();
    // Relative arguments such as relative.txt are resolved against this folder; the relative case
    // shows that the text is still returned as given, not made absolute.
    QDir::setCurrent(dir.path());
    const struct {
        QString argument;
        QString path;
    } cases[] = {
        {QString::fromUtf8(QUrl::fromLocalFile(awkward).toEncoded()), awkward},
        {awkward, awkward},
        {QStringLiteral("relative.txt"), QStringLiteral("relative.txt")},
        {QStringLiteral("https://www.brimvale.example/x.zip"), QStringLiteral("https://www.brimvale.example/x.zip")},
        {QStringLiteral("file://x"), QStringLiteral("file://x")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLinePaths({c.argument}), QStringList{c.path}) << c.argument.toStdString();
    // The earlier folder is restored so later tests do not resolve paths inside a folder that the
    // QTemporaryDir removes when it goes out of scope.
    QDir::setCurrent(previous);
}
