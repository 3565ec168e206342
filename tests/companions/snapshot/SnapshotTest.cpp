/*
 * Checks TBSnapShot::SaveToJPEGFile and TBBrFolder::Execute. A snapshot copies the part of a
 * window that a child control covers, shifted by two offsets, encodes it at the given quality and
 * writes a file. The tests decode that file with DecodeJpegFile and compare pixel colours within a
 * tolerance. The folder test replaces the dialog with a function that records its arguments and
 * returns a fixed answer.
 */
#include "JpegDecoder.h"
#include "companions/TBBrFolder.h"
#include "companions/snapshot/TBSnapShot.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Without autoFillBackground the palette's Window colour would not be painted, and the box would
// show its parent instead.
QWidget* colouredBox(QWidget* parent, QColor colour, QRect geometry) {
    auto* box = new QWidget(parent);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
    box->setGeometry(geometry);
    return box;
}

// A form with a blue background and a red 75 x 25 control at (10, 20).
struct Form {
    QWidget window;
    QWidget* control = nullptr;

    Form() {
        window.resize(200, 100);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::blue);
        window.setPalette(palette);
        control = colouredBox(&window, Qt::red, QRect(10, 20, 75, 25));
    }
};

// JPEG compression shifts colours, so each channel may differ by up to 16.
void expectNear(QRgb actual, QColor expected, const char* where) {
    EXPECT_NEAR(qRed(actual), expected.red(), 16) << where;
    EXPECT_NEAR(qGreen(actual), expected.green(), 16) << where;
    EXPECT_NEAR(qBlue(actual), expected.blue(), 16) << where;
}

TEST(Snapshot, WritesTheFormAreaTheControlCovers) {
    QTemporaryDir dir;
    Form form;
    TBSnapShot snapshot;

    const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
    ASSERT_TRUE(snapshot.SaveToJPEGFile(90, plain, &form.window, form.control, 0, 0))
        << snapshot.errorString().toStdString();
    const QImage control = DecodeJpegFile(plain);
    ASSERT_EQ(control.size(), QSize(75, 25));
    expectNear(control.pixel(5, 5), Qt::red, "top left");
    expectNear(control.pixel(70, 20), Qt::red, "bottom right");

    // Offsets move the copied area: (50, 20) - (125, 45) is red up to x = 85, then blue.
    const QString moved = dir.filePath(QStringLiteral("moved.jpg"));
    ASSERT_TRUE(snapshot.SaveToJPEGFile(90, moved, &form.window, form.control, 40, 0));
    const QImage shifted = DecodeJpegFile(moved);
    ASSERT_EQ(shifted.size(), QSize(75, 25));
    expectNear(shifted.pixel(10, 12), Qt::red, "left part");
    expectNear(shifted.pixel(60, 12), Qt::blue, "right part");

    // Beyond the form's edge there is nothing to copy: black.
    const QString outside = dir.filePath(QStringLiteral("outside.jpg"));
    // With offset 160 the area spans x 170 to 245 of the 200-wide form, so image columns 0 to 29
    // are blue and the rest black.
    ASSERT_TRUE(snapshot.SaveToJPEGFile(90, outside, &form.window, form.control, 160, 0));
    const QImage beyond = DecodeJpegFile(outside);
    expectNear(beyond.pixel(10, 12), Qt::blue, "inside the form");
    expectNear(beyond.pixel(60, 12), Qt::black, "outside the form");
    const QString before = dir.filePath(QStringLiteral("before.jpg"));
    // Offsets (-40, -10) move the area to (-30, 10) - (45, 35). Image columns below 30 lie left of
    // the form and columns 30 to 39 are form background. From column 40 and image row 10 on, the
    // control begins.
    ASSERT_TRUE(snapshot.SaveToJPEGFile(90, before, &form.window, form.control, -40, -10));
    const QImage leftOfForm = DecodeJpegFile(before);
    expectNear(leftOfForm.pixel(10, 5), Qt::black, "left of the form");
    expectNear(leftOfForm.pixel(35, 5), Qt::blue, "the form left of the control");
    expectNear(leftOfForm.pixel(65, 20), Qt::red, "the control");
}

// Seeded noise barely compresses, so the file size follows quality. -5 and 500 lie outside 0 to
// 100 yet are accepted, and sizes must rise through the whole list.
TEST(Snapshot, QualityGoesToTheEncoder) {
    QTemporaryDir dir;
    QWidget window;
    window.resize(120, 120);
    QImage noise(100, 100, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000);
    auto* picture = new QLabel(&window);
    picture->setPixmap(QPixmap::fromImage(noise));
    picture->setGeometry(10, 10, 100, 100);

    TBSnapShot snapshot;
    qint64 previousSize = 0;
    for (const int quality : {-5, 10, 50, 95, 500}) {
        const QString file = dir.filePath(QStringLiteral("q%1.jpg").arg(quality));
        ASSERT_TRUE(snapshot.SaveToJPEGFile(quality, file, &window, picture, 0, 0));
        EXPECT_EQ(DecodeJpegFile(file).size(), QSize(100, 100));
        const qint64 size = QFileInfo(file).size();
        EXPECT_GT(size, previousSize) << quality;
        previousSize = size;
    }
}

// A path in a folder that does not exist makes the write fail, and errorString then starts with
// the path and " was not written: ". A zero-width control, or no control at all, also returns
// false and leaves no file.
TEST(Snapshot, TellsWhenNoFileWasWritten) {
    QTemporaryDir dir;
    Form form;
    TBSnapShot snapshot;
    const QString unreachable = dir.filePath(QStringLiteral("missing/shot.jpg"));
    EXPECT_FALSE(snapshot.SaveToJPEGFile(75, unreachable, &form.window, form.control, 0, 0));
    EXPECT_TRUE(snapshot.errorString().startsWith(unreachable + QStringLiteral(" was not written: ")));
    EXPECT_FALSE(QFile::exists(unreachable));

    const QString empty = dir.filePath(QStringLiteral("empty.jpg"));
    QWidget* nothing = colouredBox(&form.window, Qt::green, QRect(5, 5, 0, 10));
    EXPECT_FALSE(snapshot.SaveToJPEGFile(75, empty, &form.window, nothing, 0, 0));
    EXPECT_FALSE(snapshot.SaveToJPEGFile(75, empty, &form.window, nullptr, 0, 0));
    EXPECT_FALSE(QFile::exists(empty));
}

// Execute hands the owner, title and start folder unchanged to the picker. Of the answers only
// "C:\" changes, losing its backslash, while "/", "/ab" and "D:\Data" stay as they are.
TEST(FolderBrowser, OpensOnTheStartFolderAndCutsOnlyADriveRoot) {
    QWidget owner;
    struct Asked {
        QWidget* owner = nullptr;
        QString title;
        QString start;
    } asked;
    const std::pair<const char*, const char*> answers[] = {
        {"/home/user/Data", "/home/user/Data"},
        {"/", "/"},
        {"/ab", "/ab"},
        {"C:\\", "C:"},
        {"D:\\Data", "D:\\Data"},
        {"", ""},
    };
    TBBrFolder browser;
    for (const auto& [answer, expected] : answers) {
        // The picker is static, so each pass installs a new one that captures its answer, with
        // asked captured by reference to record the call.
        TBBrFolder::setFolderPicker([&asked, answer](QWidget* o, const QString& title, const QString& start) {
            asked = {o, title, start};
            return QString::fromLatin1(answer);
        });
        EXPECT_EQ(browser.Execute(QStringLiteral("/tmp/start"), QStringLiteral("Choose"), &owner),
                  QString::fromLatin1(expected));
        EXPECT_EQ(asked.owner, &owner);
        EXPECT_EQ(asked.title, QStringLiteral("Choose"));
        EXPECT_EQ(asked.start, QStringLiteral("/tmp/start"));
    }
    // Clearing the static picker means the lambda, which refers to this test's local asked, is not
    // used after the test.
    TBBrFolder::setFolderPicker({});
}

} // namespace
