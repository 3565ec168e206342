/*
 * Paints one caption button in two layers. The style's command-button panel is drawn raised or
 * sunken and enabled or not, and then a glyph is drawn in a square centred in the button. The
 * square is shifted by one pixel while the button is pressed, and the glyph's pen uses the
 * button-text colour of the active or disabled palette group. drawGlyph scales each glyph from the
 * square's side: a cross for close, a window with a title band for maximise, a bar for minimise,
 * two overlapping small windows for restore, and a bold "?" for help.
 */
#include "TEFCaptionButtonPainter.h"

#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

// The outline is inset by one pixel on the right and bottom so that the one-pixel pen stays inside
// the box; the filled top band of thickTop pixels forms the window's title bar in the pen's
// colour.
void drawWindowGlyph(QPainter& painter, const QRect& box, int thickTop) {
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.fillRect(QRect(box.left(), box.top(), box.width(), thickTop), painter.pen().color());
}

void drawGlyph(QPainter& painter, TEFCaptionButton button, const QRect& square, bool showsRestore) {
    const int side = square.width();
    // The stroke weight grows with the square: a side of 12 gives 2, and anything under 12 gives
    // 1.
    const int weight = std::max(1, side / 6);
    switch (button) {
    case TEFCaptionButton::Close: {
        QPen pen = painter.pen();
        // The cross is one pixel heavier than the other glyphs, with flat caps and lines ending
        // one pixel inside the square, so the antialiased ends do not spill past it.
        pen.setWidth(weight + 1);
        pen.setCapStyle(Qt::FlatCap);
        painter.save();
        painter.setPen(pen);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(square).adjusted(1, 1, -1, -1);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
        painter.restore();
        return;
    }
    case TEFCaptionButton::Maximize:
    case TEFCaptionButton::Minimize:
        if (showsRestore) {
            // With a side of 12, two 8-pixel windows are drawn, one at the top right (x left+4)
            // and one at the bottom left (y top+4), so the two overlap.
            const int small = side * 2 / 3;
            drawWindowGlyph(painter, QRect(square.right() + 1 - small, square.top(), small, small), weight);
            drawWindowGlyph(painter, QRect(square.left(), square.bottom() + 1 - small, small, small), weight);
        } else if (button == TEFCaptionButton::Maximize) {
            drawWindowGlyph(painter, square, weight + 1);
        } else {
            // The bar lies along the bottom edge, starting one pixel in and running two thirds of
            // the side.
            painter.fillRect(QRect(square.left() + 1, square.bottom() + 1 - (weight + 1), side * 2 / 3, weight + 1),
                             painter.pen().color());
        }
        return;
    case TEFCaptionButton::Help: {
        QFont font = painter.font();
        font.setBold(true);
        // The font is two pixels larger than the square, at least 6, and the text box is widened
        // by two pixels all round to match.
        font.setPixelSize(std::max(6, side + 2));
        painter.save();
        painter.setFont(font);
        painter.drawText(square.adjusted(-2, -2, 2, 2), Qt::AlignCenter, QStringLiteral("?"));
        painter.restore();
        return;
    }
    }
}

} // namespace

void paintCaptionButton(QPainter& painter, const QStyle& style, const QPalette& palette, const TEFButtonPlace& place,
                        bool pressed, bool showsRestore) {
    QStyleOptionButton option;
    option.rect = place.rect;
    option.palette = palette;
    // The panel shows as enabled only when the place is enabled, so the style draws a disabled
    // button otherwise.
    option.state = pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    if (place.enabled)
        option.state |= QStyle::State_Enabled;
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);

    // The glyph square is the shorter button side minus 6, and at least 4: an 18×16 button gets a
    // 10-pixel square.
    const int side = std::max(4, std::min(place.rect.width(), place.rect.height()) - 6);
    QRect square(0, 0, side, side);
    square.moveCenter(place.rect.center());
    // The glyph moves by one pixel with the sunken panel, like the label of a pressed push button.
    if (pressed)
        square.translate(1, 1);
    painter.save();
    painter.setPen(palette.color(place.enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    drawGlyph(painter, place.button, square, showsRestore);
    painter.restore();
}
