/*
 * Checks drawRaisedWindowBevel against Qt's qDrawWinPanel. At a device pixel ratio of 1 the bevel
 * must match the classic panel pixel for pixel. At ratio 2 it must match the same panel with every
 * pixel doubled. A light palette and a dark one are covered, with sizes down to 4 pixels wide.
 */
#include "components/enhancedform/TEFFrameBevel.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>
#include <qdrawutil.h>

namespace {

// Every bevel role gets its own shade of grey, so lines drawn in the wrong role would differ from
// the classic panel.
QPalette darkPalette() {
    QPalette palette(QColor(53, 53, 53));
    palette.setColor(QPalette::Light, QColor(90, 90, 90));
    palette.setColor(QPalette::Midlight, QColor(70, 70, 70));
    palette.setColor(QPalette::Dark, QColor(25, 25, 25));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    return palette;
}

// Paints into an image of logical size times the ratio, so 40x30 at ratio 2 becomes 80x60 physical
// pixels. The magenta fill shows any pixel the bevel leaves unpainted.
QImage bevelAt(qreal ratio, const QSize& size, const QPalette& palette) {
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    drawRaisedWindowBevel(painter, QRect(QPoint(0, 0), size), palette);
    return image;
}

} // namespace

TEST(TEFFrameBevel, DrawsTheClassicBevelAndScalesItsLinesWithTheScreen) {
    for (const QPalette& palette : {QPalette(QColor(239, 239, 239)), darkPalette()}) {
        for (const QSize size : {QSize(40, 30), QSize(5, 5), QSize(4, 9)}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
            QImage classic(size, QImage::Format_RGB32);
            classic.fill(Qt::magenta);
            QPainter painter(&classic);
            qDrawWinPanel(&painter, classic.rect(), palette, false);
            painter.end();

            const QImage atOne = bevelAt(1, size, palette);
            EXPECT_EQ(atOne, classic);
            // At twice the scale every line is two pixels wide: the classic bevel, each pixel doubled.
            QImage atTwo = bevelAt(2, size, palette);
            // The ratio is set back to 1 so both images are compared as plain 2x pixel grids.
            atTwo.setDevicePixelRatio(1);
            EXPECT_EQ(atTwo, classic.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
    }
}
