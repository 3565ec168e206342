/*
 * Turns mouse events on the self-drawn frame into caption-button clicks, window moves and resizes,
 * maximise toggles and the window menu. handle sends each event to press, move or release, which
 * share m_gesture. press chooses a gesture from what lies under the pointer, move carries it out,
 * and release ends it. A caption button is performed only if the pointer is still on it at
 * release. m_pressOnFrame keeps every event of a press that began on the frame away from the form
 * until all buttons are up. The layout is fetched from the owner on each call.
 */
#include "TEFNonClientMouse.h"

#include "TEFWindowMenu.h"
#include "TEnhancedForm.h"

#include <QMouseEvent>
#include <QWhatsThis>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

// The icon and the gap around it up to the caption's edges.
QRect iconZone(const TEFNonClientLayout& layout) {
    // Spans from the caption's left edge to one pixel past the icon. With the default layout (icon
    // x 6..21, caption left 4), the zone covers x 4..22.
    return QRect(layout.caption.left(), layout.caption.top(), layout.icon.right() + 2 - layout.caption.left(),
                 layout.caption.height());
}

Qt::CursorShape cursorFor(Qt::Edges edges) {
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Top-left and bottom-right corners get the falling diagonal; the other two corners get
        // the rising one.
        const bool falling = edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

bool TEFNonClientMouse::handle(QMouseEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return press(event, false);
    case QEvent::MouseButtonDblClick:
        return press(event, true);
    case QEvent::MouseMove:
        return move(event);
    case QEvent::MouseButtonRelease:
        return release(event);
    default:
        return false;
    }
}

void TEFNonClientMouse::leave() {
    // While a gesture runs, the resize cursor stays.
    if (m_gesture == Gesture::None)
        showEdgeCursor({});
}

void TEFNonClientMouse::reset() {
    m_gesture = Gesture::None;
    m_pressOnFrame = false;
    showEdgeCursor({});
}

std::optional<TEFCaptionButton> TEFNonClientMouse::pressedButton() const {
    // A drag off the pressed button shows it raised again.
    if (m_gesture == Gesture::Button && m_onButton)
        return m_button;
    return std::nullopt;
}

std::optional<TEFButtonPlace> TEFNonClientMouse::buttonAt(const QPoint& point) const {
    for (const TEFButtonPlace& place : m_owner.nonClientLayout().buttons)
        if (place.rect.contains(point))
            return place;
    return std::nullopt;
}

bool TEFNonClientMouse::press(QMouseEvent* event, bool doubleClick) {
    const QPoint point = event->position().toPoint();
    // A press on the client area goes to the form, unless a press that began on the frame is still
    // held.
    if (!m_pressOnFrame && m_owner.clientRect().contains(point))
        return false;
    const bool first = !m_pressOnFrame;
    m_pressOnFrame = true;
    // Other mouse buttons, and a second button while one is held, are swallowed but start nothing.
    if (event->button() != Qt::LeftButton || !first)
        return true;
    const TEFNonClientLayout layout = m_owner.nonClientLayout();
    QWidget* form = m_owner.form();
    m_pressGlobal = event->globalPosition().toPoint();
    // The global press point and start geometry are the base for every later move and resize
    // delta.
    m_startGeometry = form->geometry();
    // Buttons take a second click as a click of its own; a double click on the caption maximises.
    if (const std::optional<TEFButtonPlace> place = buttonAt(point)) {
        m_gesture = Gesture::Button;
        m_button = place->button;
        m_onButton = true;
        m_owner.repaintNonClient();
        return true;
    }
    const bool maximized = form->isMaximized();
    // A maximised window does not resize. The platform's system resize is tried first, and the
    // manual Resizing gesture is used only when that fails.
    if (const Qt::Edges edges = resizeEdgesAt(layout, form->size(), point); edges && !maximized) {
        if (form->windowHandle() && form->windowHandle()->startSystemResize(edges))
            return true;
        m_gesture = Gesture::Resizing;
        m_edges = edges;
        return true;
    }
    // A press on the frame outside the buttons, edges and caption is swallowed and does nothing.
    if (!layout.caption.contains(point))
        return true;
    // A double click on the icon does not open the menu; it falls through to toggling maximised.
    if (layout.showsIcon && iconZone(layout).contains(point) && !doubleClick) {
        // Opened below the icon, as the platform's caption icon does.
        const QPoint below = form->mapToGlobal(QPoint(layout.caption.left(), layout.caption.bottom() + 1));
        showWindowMenu(*form, m_owner.borderIcons(), below);
        return true;
    }
    if (doubleClick)
        toggleMaximized();
    else if (!maximized)
        m_gesture = Gesture::CaptionPress;
    return true;
}

bool TEFNonClientMouse::move(QMouseEvent* event) {
    QWidget* form = m_owner.form();
    const QPoint point = event->position().toPoint();
    const QPoint global = event->globalPosition().toPoint();
    switch (m_gesture) {
    case Gesture::None:
        if (event->buttons() != Qt::NoButton)
            return m_pressOnFrame;
        showEdgeCursor(resizeEdgesAt(m_owner.nonClientLayout(), form->size(), point));
        // Moves without a button reach the form only if it asked for them.
        return !m_owner.formTracksMouse() || !m_owner.clientRect().contains(point);
    case Gesture::Button: {
        const std::optional<TEFButtonPlace> place = buttonAt(point);
        // Only the button that was pressed counts; sliding onto another button does not press it.
        const bool onButton = place && place->button == m_button;
        if (onButton != m_onButton) {
            m_onButton = onButton;
            m_owner.repaintNonClient();
        }
        return true;
    }
    case Gesture::CaptionPress:
        // The window follows from the first pixel: a caption press is never a click that a
        // small slip of the mouse should keep from moving.
        if (global == m_pressGlobal)
            return true;
        // The window manager moves from where the pointer is now; the pixels since the press first.
        form->move(m_startGeometry.topLeft() + global - m_pressGlobal);
        // Once the platform has taken over the move, the gesture ends here, so the release does
        // nothing more.
        if (form->windowHandle() && form->windowHandle()->startSystemMove()) {
            m_gesture = Gesture::None;
            return true;
        }
        m_gesture = Gesture::Moving;
        [[fallthrough]];
    case Gesture::Moving:
        form->move(m_startGeometry.topLeft() + global - m_pressGlobal);
        return true;
    case Gesture::Resizing:
        form->setGeometry(
            resizedGeometry(m_startGeometry, m_edges, global - m_pressGlobal, smallestSize(), form->maximumSize()));
        return true;
    }
    return true;
}

bool TEFNonClientMouse::release(QMouseEvent* event) {
    const bool onFrame = m_pressOnFrame;
    if (event->buttons() == Qt::NoButton)
        m_pressOnFrame = false;
    if (event->button() != Qt::LeftButton)
        return onFrame;
    // The gesture is cleared before perform runs, because perform may close or minimise the form.
    const Gesture gesture = std::exchange(m_gesture, Gesture::None);
    if (gesture == Gesture::Button) {
        m_owner.repaintNonClient();
        if (m_onButton)
            perform(m_button);
    }
    return onFrame;
}

QSize TEFNonClientMouse::smallestSize() const {
    // Never smaller than the frame with its buttons and the icon.
    const TEFNonClientLayout layout = m_owner.nonClientLayout();
    const QMargins& margins = layout.margins;
    // Example for a 200-wide default sizeable window: 8 of margins, plus 192 - 138 = 54 for the
    // buttons, plus 34 gives a width of 96. The height is 22 + 4 = 26.
    const QSize frame(margins.left() + margins.right() + layout.caption.width() - layout.text.width() +
                          2 * layout.caption.height(),
                      margins.top() + margins.bottom());
    return m_owner.form()->minimumSize().expandedTo(frame);
}

void TEFNonClientMouse::perform(TEFCaptionButton button) {
    QWidget* form = m_owner.form();
    switch (button) {
    case TEFCaptionButton::Close:
        form->close();
        return;
    case TEFCaptionButton::Maximize:
        toggleMaximized();
        return;
    case TEFCaptionButton::Minimize:
        // Without biMinimize the button is inactive and a click does nothing. A minimised form is
        // restored instead.
        if (!m_owner.borderIcons().testFlag(biMinimize))
            return;
        if (form->isMinimized())
            form->showNormal();
        else
            form->showMinimized();
        return;
    case TEFCaptionButton::Help:
        QWhatsThis::enterWhatsThisMode();
        return;
    }
}

void TEFNonClientMouse::toggleMaximized() {
    QWidget* form = m_owner.form();
    const TEFNonClientLayout layout = m_owner.nonClientLayout();
    // Both the maximise button and a caption double click act only when an enabled Maximize button
    // is in the layout.
    const bool canMaximize = std::any_of(layout.buttons.begin(), layout.buttons.end(), [](const TEFButtonPlace& place) {
        return place.button == TEFCaptionButton::Maximize && place.enabled;
    });
    if (!canMaximize)
        return;
    if (form->isMaximized())
        form->showNormal();
    else
        form->showMaximized();
}

void TEFNonClientMouse::showEdgeCursor(Qt::Edges edges) {
    QWidget* form = m_owner.form();
    if (edges) {
        // The form's own cursor is recorded only on the first change, so moving between edges
        // never records a resize cursor as the form's own.
        if (!m_cursorChanged) {
            m_formHadCursor = form->testAttribute(Qt::WA_SetCursor);
            m_formCursor = form->cursor();
            m_cursorChanged = true;
        }
        form->setCursor(cursorFor(edges));
        return;
    }
    if (!m_cursorChanged)
        return;
    m_cursorChanged = false;
    // Gives back the cursor the form set itself, or unsets it if the form had none.
    if (m_formHadCursor)
        form->setCursor(m_formCursor);
    else
        form->unsetCursor();
}
