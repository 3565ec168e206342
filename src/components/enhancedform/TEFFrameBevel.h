#pragma once

class QPainter;
class QPalette;
class QRect;

// The raised two-line bevel around a window with a painted frame. Each line is one logical pixel
// wide, so at a scale factor of 2 the bevel is twice as thick rather than two hairlines.
void drawRaisedWindowBevel(QPainter& painter, const QRect& rect, const QPalette& palette);
