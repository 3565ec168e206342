/*
 * Computes where the parts of a self-drawn window frame lie, from a window size, a border style,
 * the border icons and a set of metrics. nonClientLayout chains the other functions in a fixed
 * order: margins, then caption strip, then buttons placed right to left inside it, then the text
 * area left of the buttons, then the icon. Each step uses the previous step's result.
 * resizeEdgesAt and resizedGeometry then use a finished layout: one maps a pointer position to the
 * edges it would drag, the other maps a drag delta to new window geometry.
 */
#include "TEFCaptionGeometry.h"

#include <algorithm>

bool isSizeable(TBorderStyle style) {
    return style == TBorderStyle::bsSizeable || style == TBorderStyle::bsSizeToolWin;
}

bool isToolWindow(TBorderStyle style) {
    return style == TBorderStyle::bsToolWindow || style == TBorderStyle::bsSizeToolWin;
}

TEFCaptionButtons shownCaptionButtons(TBorderStyle style, TBorderIcons icons) {
    const bool close = icons.testFlag(biSystemMenu);
    const bool minMax = icons.testFlag(biMinimize) || icons.testFlag(biMaximize);
    switch (style) {
    case TBorderStyle::bsSingle:
    case TBorderStyle::bsSizeable:
        // Help appears only without the minimise/maximise pair: biHelp together with biMinimize
        // shows no help button.
        return {close, minMax, icons.testFlag(biHelp) && !minMax};
    case TBorderStyle::bsDialog:
        return {close, false, icons.testFlag(biHelp)};
    case TBorderStyle::bsToolWindow:
    case TBorderStyle::bsSizeToolWin:
        return {close, false, false};
    case TBorderStyle::bsNone:
        break;
    }
    // bsNone, and any style not listed, shows no buttons at all.
    return {};
}

int captionButtonWidth(TBorderStyle style, const TEFMetrics& metrics) {
    // With default metrics a tool window gets 12 - 4 = 8 and any other style 16 - 2 = 14;
    // captionButtonPlaces adds 2 more to each.
    return isToolWindow(style) ? metrics.smallButtonSize - 4 : metrics.smallIconSize - 2;
}

QList<TEFButtonPlace> captionButtonPlaces(const QRect& caption, TEFCaptionButtons shown, TBorderIcons icons,
                                          int buttonWidth) {
    QList<TEFButtonPlace> places;
    if (caption.isEmpty())
        return places;
    // Buttons sit 2 pixels inside the caption on every side. A default 17-pixel caption leaves 13
    // rows for them.
    const QRect area = caption.adjusted(2, 2, -2, -2);
    const int width = buttonWidth + 2;
    int right = area.right() + 1; // exclusive
    // Puts a button against the current right edge, then moves that edge left by the button width
    // plus gapAfter. Only Close passes a gap of 2, which separates it from the pair.
    auto place = [&](TEFCaptionButton button, bool enabled, int gapAfter) {
        // Worked example for a 200-wide sizeable window with defaults: the caption is x 4..195, so
        // right starts at 194 and each button is 16 wide. Close covers 178..193, Maximize 160..175
        // and Minimize 144..159.
        places.append({button, QRect(right - width, area.top(), width, area.height()), enabled});
        right -= width + gapAfter;
    };
    if (shown.close)
        place(TEFCaptionButton::Close, true, 2);
    if (shown.minimizeMaximize) {
        place(TEFCaptionButton::Maximize, icons.testFlag(biMaximize), 0);
        place(TEFCaptionButton::Minimize, icons.testFlag(biMinimize), 0);
    }
    if (shown.help)
        place(TEFCaptionButton::Help, true, 0);
    return places;
}

// With no buttons, leftmost stays at captionRight and the result is 2. In the example above: 196 -
// 144 + 2 = 54.
int reservedButtonWidth(const QRect& caption, const QList<TEFButtonPlace>& buttons) {
    const int captionRight = caption.right() + 1;
    int leftmost = captionRight;
    for (const TEFButtonPlace& place : buttons)
        leftmost = std::min(leftmost, place.rect.left());
    return captionRight - leftmost + 2;
}

QMargins nonClientMargins(TBorderStyle style, const TEFMetrics& metrics) {
    if (style == TBorderStyle::bsNone)
        return {};
    // The same frame width is used on all four sides; the caption adds height to the top margin
    // only.
    const int frame = isSizeable(style) ? metrics.sizingFrame : metrics.fixedFrame;
    const int caption = isToolWindow(style) ? metrics.smallCaptionHeight : metrics.captionHeight;
    return {frame, frame + caption, frame, frame};
}

QRect captionRect(const QSize& window, TBorderStyle style, const TEFMetrics& metrics) {
    if (style == TBorderStyle::bsNone)
        return {};
    const QMargins margins = nonClientMargins(style, metrics);
    const int frame = margins.left();
    // The caption's last pixel row stays frame: a line between caption and client area.
    return QRect(frame, frame, window.width() - 2 * frame, margins.top() - frame - 1);
}

QRect captionTextRect(const QRect& caption, int reservedWidth) {
    QRect text = caption;
    int right = caption.right() + 1 - reservedWidth;
    // When the reserved width eats the whole caption, the text area keeps a width of 2 from its
    // left edge. In the example, right is 196 - 54 = 142, so the text runs x 4..141.
    if (right <= text.left())
        right = text.left() + 2;
    text.setRight(right - 1);
    return text;
}

TEFNonClientLayout nonClientLayout(const QSize& window, TBorderStyle style, TBorderIcons icons,
                                   const TEFMetrics& metrics) {
    TEFNonClientLayout layout;
    if (style == TBorderStyle::bsNone)
        return layout;
    layout.margins = nonClientMargins(style, metrics);
    layout.caption = captionRect(window, style, metrics);
    layout.buttons = captionButtonPlaces(layout.caption, shownCaptionButtons(style, icons), icons,
                                         captionButtonWidth(style, metrics));
    layout.text = captionTextRect(layout.caption, reservedButtonWidth(layout.caption, layout.buttons));
    layout.sizeable = isSizeable(style);
    // Only bsSingle and bsSizeable with a system menu show the icon. Tool windows and dialogs
    // never do.
    layout.showsIcon =
        icons.testFlag(biSystemMenu) && (style == TBorderStyle::bsSingle || style == TBorderStyle::bsSizeable);
    if (layout.showsIcon) {
        const int side = metrics.smallIconSize;
        // Centred in the strip: one pixel below its top on a classic 18-pixel caption.
        layout.icon =
            QRect(layout.text.left() + 2, layout.text.top() + (layout.text.height() - side + 1) / 2, side, side);
    }
    return layout;
}

// Takes a copy and returns it. The caption heights and the button and icon sizes are unchanged.
TEFMetrics withoutFrame(TEFMetrics metrics) {
    metrics.sizingFrame = 0;
    metrics.fixedFrame = 0;
    return metrics;
}

Qt::Edges resizeEdgesAt(const TEFNonClientLayout& layout, const QSize& window, const QPoint& point) {
    // Points outside the window, and every point of a window that is not sizeable, drag nothing.
    if (!layout.sizeable || !QRect(QPoint(0, 0), window).contains(point))
        return {};
    const int frame = layout.margins.left();
    // Corner zones reach one pixel past the caption height: 18 pixels along each edge with default
    // metrics.
    const int corner = layout.caption.height() + 1;
    const bool nearLeft = point.x() < frame;
    const bool nearRight = point.x() >= window.width() - frame;
    const bool nearTop = point.y() < frame;
    const bool nearBottom = point.y() >= window.height() - frame;
    if (!nearLeft && !nearRight && !nearTop && !nearBottom)
        return {};
    Qt::Edges edges;
    // Example: frame 4, point (10, 2). nearTop holds and x < 18, so the press drags the top-left
    // corner.
    if (nearLeft || ((nearTop || nearBottom) && point.x() < corner))
        edges |= Qt::LeftEdge;
    if (nearRight || ((nearTop || nearBottom) && point.x() >= window.width() - corner))
        edges |= Qt::RightEdge;
    if (nearTop || ((nearLeft || nearRight) && point.y() < corner))
        edges |= Qt::TopEdge;
    if (nearBottom || ((nearLeft || nearRight) && point.y() >= window.height() - corner))
        edges |= Qt::BottomEdge;
    return edges;
}

QRect resizedGeometry(const QRect& start, Qt::Edges edges, const QPoint& delta, const QSize& minimum,
                      const QSize& maximum) {
    QRect result = start;
    auto clampedWidth = [&](int width) { return std::clamp(width, minimum.width(), maximum.width()); };
    auto clampedHeight = [&](int height) { return std::clamp(height, minimum.height(), maximum.height()); };
    // Left wins over right, and top over bottom. Dragging left keeps the right edge fixed: a width
    // of 300 with delta.x 50 becomes 250, bounded by the limits.
    if (edges & Qt::LeftEdge)
        result.setLeft(start.right() + 1 - clampedWidth(start.width() - delta.x()));
    else if (edges & Qt::RightEdge)
        result.setWidth(clampedWidth(start.width() + delta.x()));
    if (edges & Qt::TopEdge)
        result.setTop(start.bottom() + 1 - clampedHeight(start.height() - delta.y()));
    else if (edges & Qt::BottomEdge)
        result.setHeight(clampedHeight(start.height() + delta.y()));
    return result;
}
