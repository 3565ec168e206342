/*
 * Takes a form's platform frame away and insets its client area by margins for a frame the form
 * paints itself. On the first apply it records the form's mouse tracking, and setFrameless records
 * its window flags. shift then applies only the change in margins to contents margins, to child
 * positions and to sizes. remove takes the margins back first and restores flags and tracking
 * afterwards, and does nothing unless apply ran.
 */
#include "TEFNonClientFrame.h"

#include <QLayout>

void TEFNonClientFrame::apply(const QMargins& margins, bool keepWindowSize) {
    if (!m_applied) {
        m_applied = true;
        m_formTracksMouse = m_form->hasMouseTracking();
        // The cursor has to change over the frame edges before any button is pressed.
        m_form->setMouseTracking(true);
        setFrameless(true);
    }
    // Only the difference moves anything. On the first call m_margins is empty, so the whole
    // margins are applied.
    shift(margins - m_margins, keepWindowSize);
    m_margins = margins;
}

void TEFNonClientFrame::remove() {
    if (!m_applied)
        return;
    // Undoes exactly the margins applied so far, resizing the window back unless that is blocked
    // by the checks in shift.
    shift(-m_margins, false);
    m_margins = {};
    setFrameless(false);
    m_form->setMouseTracking(m_formTracksMouse);
    m_applied = false;
}

void TEFNonClientFrame::shift(const QMargins& delta, bool keepWindowSize) {
    if (delta.isNull())
        return;
    m_form->setContentsMargins(m_form->contentsMargins() + delta);
    // Forms with a layout follow the contents margins. Otherwise each direct child that is not a
    // window moves by the left and top change.
    if (!m_form->layout()) {
        const QPoint offset(delta.left(), delta.top());
        for (QWidget* child : m_form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                child->move(child->pos() + offset);
    }
    const QSize grow(delta.left() + delta.right(), delta.top() + delta.bottom());
    // A fixed width (minimum equal to maximum) grows with the frame, so the client width stays the
    // same. Height follows the same rule.
    if (m_form->minimumWidth() == m_form->maximumWidth())
        m_form->setFixedWidth(m_form->minimumWidth() + grow.width());
    if (m_form->minimumHeight() == m_form->maximumHeight())
        m_form->setFixedHeight(m_form->minimumHeight() + grow.height());
    const bool sizedByPlatform = m_form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // The window is resized only when it is visible or its size was set explicitly.
    // keepWindowSize, or a maximised or full-screen state, leaves the size to the platform.
    if (!keepWindowSize && !sizedByPlatform && (m_form->testAttribute(Qt::WA_Resized) || m_form->isVisible()))
        m_form->resize(m_form->size() + grow);
}

void TEFNonClientFrame::setFrameless(bool frameless) {
    // If the form was already frameless, nothing changes and m_setFrameless stays false, so remove
    // leaves its flags alone too.
    if (frameless == m_setFrameless || (frameless && m_form->windowFlags().testFlag(Qt::FramelessWindowHint)))
        return;
    m_setFrameless = frameless;
    const bool visible = m_form->isVisible();
    if (frameless) {
        // Kept to be restored exactly when the frame is removed.
        m_formFlags = m_form->windowFlags();
        // Qt gives a customised title bar with buttons its frame back: the buttons are ours now.
        m_form->setWindowFlags((m_formFlags & ~Qt::CustomizeWindowHint) | Qt::FramelessWindowHint);
    } else {
        m_form->setWindowFlags(m_formFlags);
    }
    // Changing the flags hides a window.
    if (visible)
        m_form->show();
}
