/*
 * Draws a status bar as a row of framed panels kept in m_panels, each with its own text, width,
 * alignment, bevel and elide mode. panelRect lays the panels out from left to right by adding up
 * the widths before them, and paintEvent and textArea both take their geometry from it. Setters
 * that change only one panel's look repaint only that panel's rectangle, while a width change
 * repaints the whole bar because the panels after it move. setPanelText also keeps the bar's
 * accessible name equal to the joined panel texts, because the panels have no widgets a screen
 * reader could read.
 */
#include "components/TBStatus.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <qdrawutil.h>

#include <algorithm>

namespace {
constexpr int PanelGap = 2;   // between two panels' frames
constexpr int TextMargin = 2; // between a frame and its text
} // namespace

TBStatus::TBStatus(QWidget* parent)
    : QStatusBar(parent) {}

// The new panel starts with empty text and the Panel default ElideNone; the answer is the new
// count minus one, so the first panel gets 0.
int TBStatus::addPanel(int width, Qt::Alignment alignment, PanelBevel bevel) {
    m_panels.append(Panel{QString(), width, alignment, bevel});
    update();
    return panelCount() - 1;
}

// An unchanged text returns early, so there is neither a repaint nor a new accessible name; texts
// "Ready", "" and "12 files" give the name "Ready, 12 files".
void TBStatus::setPanelText(int index, const QString& text) {
    if (!isPanel(index) || m_panels[index].text == text)
        return;
    m_panels[index].text = text;
    // Only this panel is repainted, because its text does not move the others.
    update(panelRect(index));
    // The panels are painted: a screen reader reads their texts as the bar's name.
    QStringList shown;
    for (const Panel& panel : m_panels) {
        if (!panel.text.isEmpty())
            shown.append(panel.text);
    }
    setAccessibleName(shown.join(QStringLiteral(", ")));
}

QString TBStatus::panelText(int index) const {
    return isPanel(index) ? m_panels[index].text : QString();
}

void TBStatus::setPanelWidth(int index, int width) {
    if (!isPanel(index) || m_panels[index].width == width)
        return;
    m_panels[index].width = width;
    // The whole bar is repainted because every panel to the right shifts by the change.
    update();
}

int TBStatus::panelWidth(int index) const {
    return isPanel(index) ? m_panels[index].width : 0;
}

void TBStatus::setPanelAlignment(int index, Qt::Alignment alignment) {
    if (!isPanel(index))
        return;
    m_panels[index].alignment = alignment;
    update(panelRect(index));
}

Qt::Alignment TBStatus::panelAlignment(int index) const {
    return isPanel(index) ? m_panels[index].alignment : Qt::Alignment(Qt::AlignLeft);
}

void TBStatus::setPanelBevel(int index, PanelBevel bevel) {
    if (!isPanel(index))
        return;
    m_panels[index].bevel = bevel;
    update(panelRect(index));
}

TBStatus::PanelBevel TBStatus::panelBevel(int index) const {
    return isPanel(index) ? m_panels[index].bevel : PanelBevel::Lowered;
}

void TBStatus::setPanelElideMode(int index, Qt::TextElideMode mode) {
    if (!isPanel(index))
        return;
    m_panels[index].elideMode = mode;
    update(panelRect(index));
}

// Compares the full text's advance with the text area, whatever the elide mode is, so an elided
// text still counts as cut; an index outside the panels answers false.
bool TBStatus::panelTextCut(int index) const {
    return isPanel(index) && fontMetrics().horizontalAdvance(m_panels[index].text) > textArea(index).width();
}

// The area lies inside the painted frame: the top skips the PanelGap drop plus the frame line, and
// the right skips the gap to the neighbour plus the margin. A panelRect of (0,0)-(99,21) gives
// (2,3)-(95,20), which is 94 pixels wide.
QRect TBStatus::textArea(int index) const {
    return panelRect(index).adjusted(TextMargin, PanelGap + 1, -PanelGap - TextMargin, -1);
}

// Negative widths count as 0, and the last panel ignores its own width and runs to the bar's right
// edge. With widths 80, -5 and 120 on a 400-pixel bar, panel 0 spans x 0..79, panel 1 is empty at
// x 80, and panel 2 spans x 80..399. When the bar is narrower than a panel's left edge,
// std::max(left, right) makes that panel empty instead of inverted.
QRect TBStatus::panelRect(int index) const {
    if (!isPanel(index))
        return {};
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += std::max(0, m_panels[i].width);
    const int right = index == panelCount() - 1 ? width() : left + std::max(0, m_panels[index].width);
    return QRect(QPoint(left, 0), QPoint(std::max(left, right) - 1, height() - 1));
}

// At least 22 pixels; a font 16 pixels high gives 16 + 2 * (2 + 2) = 24.
int TBStatus::barHeight() const {
    return std::max(22, fontMetrics().height() + 2 * (PanelGap + TextMargin));
}

QSize TBStatus::sizeHint() const {
    return QSize(QStatusBar::sizeHint().width(), barHeight());
}

QSize TBStatus::minimumSizeHint() const {
    return QSize(QStatusBar::minimumSizeHint().width(), barHeight());
}

void TBStatus::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The exposed area is filled with the window brush first, so the panels' text and frames never
    // draw over stale pixels.
    painter.fillRect(event->rect(), palette().window());
    for (int i = 0; i < panelCount(); ++i) {
        const Panel& panel = m_panels[i];
        // Each field stands a little below the bar's top edge and leaves a gap to its neighbour.
        const QRect frame = panelRect(i).adjusted(0, PanelGap, -PanelGap, 0);
        // A panel of width 2 or less has a frame width of 0 after the gap is taken off and is
        // skipped, as is any panel outside the exposed area.
        if (frame.width() <= 0 || !frame.intersects(event->rect()))
            continue;
        if (panel.bevel != PanelBevel::None)
            qDrawShadePanel(&painter, frame, palette(), panel.bevel == PanelBevel::Lowered, 1);
        if (panel.text.isEmpty())
            continue;
        const QRect area = textArea(i);
        // The text is elided to the text area's width; with ElideNone the full text is passed on
        // and the clip below cuts it.
        const QString shown = panel.elideMode == Qt::ElideNone
                                  ? panel.text
                                  : fontMetrics().elidedText(panel.text, panel.elideMode, area.width());
        // save and restore keep this panel's clip and pen from reaching the next panel.
        painter.save();
        // Text too long for its panel is cut at the frame, not at the margin.
        painter.setClipRect(frame.adjusted(1, 1, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        // The text is always centred vertically in the text area and kept to one line.
        painter.drawText(area, static_cast<int>(panel.alignment | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
        painter.restore();
    }
}
