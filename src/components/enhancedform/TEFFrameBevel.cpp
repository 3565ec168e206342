/*
 * Paints a raised window bevel as two nested one-pixel rings of solid fills: an outer ring in
 * Light and Shadow, then an inner ring in Midlight and Dark, one pixel in.
 */
#include "TEFFrameBevel.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

namespace {

// One ring of the bevel: `topLeft` along the top and left edges, `bottomRight` along the others.
void drawRing(QPainter& painter, const QRect& ring, const QColor& topLeft, const QColor& bottomRight) {
    const int x = ring.x();
    const int y = ring.y();
    const int w = ring.width();
    const int h = ring.height();
    // The top line stops one pixel short of the right, so the top-right corner pixel takes the
    // bottomRight colour. The left line skips both ends.
    painter.fillRect(QRect(x, y, w - 1, 1), topLeft);
    painter.fillRect(QRect(x, y + 1, 1, h - 2), topLeft);
    painter.fillRect(QRect(x, y + h - 1, w, 1), bottomRight);
    painter.fillRect(QRect(x + w - 1, y, 1, h - 1), bottomRight);
}

} // namespace

void drawRaisedWindowBevel(QPainter& painter, const QRect& rect, const QPalette& palette) {
    // Below 2 pixels nothing is drawn; the inner ring needs both sides above 4.
    if (rect.width() < 2 || rect.height() < 2)
        return;
    drawRing(painter, rect, palette.color(QPalette::Light), palette.color(QPalette::Shadow));
    if (rect.width() > 4 && rect.height() > 4)
        drawRing(painter, rect.adjusted(1, 1, -1, -1), palette.color(QPalette::Midlight),
                 palette.color(QPalette::Dark));
}
