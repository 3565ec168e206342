/*
 * Checks how TEFWallPaper paints a picture into a decorated form's client area: tiled from the
 * client's top-left, centred on the window colour, or not at all when disabled. It also checks the
 * size of the wallpaper's off-screen buffer. A 10x10 picture with marked corners makes every
 * placement visible in form.grab(). A form that paints itself magenta shows anywhere the wallpaper
 * did not paint over it.
 */
#include "components/enhancedform/TEFWallPaper.h"
#include "components/enhancedform/TEFTitleBar.h"
#include "components/enhancedform/TEnhancedForm.h"

#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Blue with a red top-left and a green bottom-right pixel, so every placement shows.
QPixmap markedPicture() {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(9, 9, Qt::green);
    return QPixmap::fromImage(picture);
}

// Paints itself magenta all over, so painting the wallpaper after it shows.
class PaintingForm : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::magenta); }
};

// Runs with and without a title bar. Either way the client area keeps the 95x67 set before
// decoration, and tiling starts at the client's top-left rather than the form's.
TEST(TEFWallPaper, TileCoversTheClientAreaFromItsTopLeftCorner) {
    const QImage picture = markedPicture().toImage();
    for (bool titleBar : {false, true}) {
        PaintingForm form;
        form.resize(95, 67);
        TEnhancedForm decoration(&form);
        decoration.TitleBar()->setEnabled(titleBar);
        decoration.WallPaper()->setBitmap(markedPicture());
        const QImage look = form.grab().toImage();
        const QRect client = decoration.clientRect();
        ASSERT_EQ(client.size(), QSize(95, 67));
        int wrong = 0;
        for (int y = client.top(); y <= client.bottom(); ++y)
            for (int x = client.left(); x <= client.right(); ++x)
                wrong += look.pixel(x, y) != picture.pixel((x - client.left()) % 10, (y - client.top()) % 10);
        EXPECT_EQ(wrong, 0) << "title bar " << titleBar;
    }
}

// The red top-left pixel of the picture is searched for in the client area and must sit near the
// centred position. Each corner of the client area must show the window colour.
TEST(TEFWallPaper, CentreSitsInTheMiddleOnTheFormsColour) {
    PaintingForm form;
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    form.setPalette(palette);
    form.resize(101, 80);
    TEnhancedForm decoration(&form);
    decoration.WallPaper()->setDisplay(TEFWallPaperDisplay::dwCenter);
    decoration.WallPaper()->setBitmap(markedPicture());
    const QImage look = form.grab().toImage();
    const QRect client = decoration.clientRect();
    // In a 101x80 client the picture's top-left lands at offset (91/2, 70/2) = (45,35); found may
    // be up to two pixels away for rounding.
    const QPoint middle = client.topLeft() + QPoint((client.width() - 10) / 2, (client.height() - 10) / 2);
    QPoint found(-1, -1);
    for (int y = client.top(); y <= client.bottom() && found.x() < 0; ++y)
        for (int x = client.left(); x <= client.right() && found.x() < 0; ++x)
            if (look.pixelColor(x, y) == QColor(Qt::red))
                found = QPoint(x, y);
    EXPECT_LE((found - middle).manhattanLength(), 2) << found.x() << "," << found.y();
    EXPECT_EQ(look.pixelColor(found + QPoint(9, 9)), QColor(Qt::green));
    EXPECT_EQ(look.pixelColor(found + QPoint(5, 5)), QColor(Qt::blue));
    // The corners lie outside the centred picture. They show the window colour rather than the
    // form's magenta, so the wallpaper fills the whole client area behind the picture.
    for (const QPoint corner : {client.topLeft(), client.bottomRight(), client.topRight(), client.bottomLeft()})
        EXPECT_EQ(look.pixelColor(corner), QColor(Qt::yellow));
}

// The buffer is empty until a picture is set, then takes the screen size. When the client area
// grows wider than the screen, the buffer widens to the client width and its height stays at the
// screen's.
TEST(TEFWallPaper, BufferCoversTheScreenAndGrowsWithTheClientArea) {
    QWidget form;
    form.resize(100, 100);
    TEnhancedForm decoration(&form);
    TEFWallPaper* wallPaper = decoration.WallPaper();
    EXPECT_TRUE(wallPaper->bufferSize().isEmpty()); // nothing to compose without a picture
    wallPaper->setBitmap(markedPicture());
    const QSize screen = form.screen()->size();
    EXPECT_EQ(wallPaper->bufferSize(), screen);

    form.resize(screen.width() + 50, 120);
    // grab() paints the form, so the wider client area is taken into account before the buffer is
    // checked.
    form.grab();
    ASSERT_GT(decoration.clientRect().width(), screen.width());
    EXPECT_EQ(wallPaper->bufferSize(), QSize(decoration.clientRect().width(), screen.height()));
}

// Disabling the wallpaper leaves the form's own magenta. Enabling it again brings back red at the
// client's top-left, the picture's first pixel in tile mode.
TEST(TEFWallPaper, DisabledPaintsNothing) {
    PaintingForm form;
    form.resize(60, 40);
    TEnhancedForm decoration(&form);
    decoration.WallPaper()->setBitmap(markedPicture());
    decoration.WallPaper()->setEnabled(false);
    const QRect client = decoration.clientRect();
    EXPECT_EQ(form.grab().toImage().pixelColor(client.topLeft()), QColor(Qt::magenta));
    decoration.WallPaper()->setEnabled(true);
    EXPECT_EQ(form.grab().toImage().pixelColor(client.topLeft()), QColor(Qt::red));
}

} // namespace
