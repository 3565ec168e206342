/*
 * Builds a column of two arrow buttons that both feed step, the upper one with +1 and the lower
 * one with -1. Both step and setPosition keep the one position inside the range given to the
 * constructor. Only step emits stepped, and only when clamping still leaves a different value.
 */
#include "dialogs/UpDownButtons.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

// The position starts at the minimum until setPosition is called.
UpDownButtons::UpDownButtons(int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_position(minimum) {
    // No margins and no spacing, so the two arrows touch and together fill the widget's height
    // beside the number field.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The sign of each delta also picks which pointer the button is stored in below, so the up
    // arrow must keep a positive delta.
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        // Holding an arrow down keeps clicking it, and each click is one step.
        button->setAutoRepeat(true);
        // The arrows never take focus, so typing stays in the number field while they are clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(16);
        column->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, delta] { step(delta); });
        (delta > 0 ? m_up : m_down) = button;
    }
    // The loop has set both pointers by now; English stays until a caller passes another language.
    nameArrows(Language::English);
}

void UpDownButtons::nameArrows(Language language) {
    const bool german = language == Language::German;
    m_up->setAccessibleName(german ? QStringLiteral("Eins mehr") : QStringLiteral("One more"));
    m_down->setAccessibleName(german ? QStringLiteral("Eins weniger") : QStringLiteral("One less"));
}

void UpDownButtons::setPosition(int position) {
    m_position = std::clamp(position, m_minimum, m_maximum);
}

void UpDownButtons::step(int delta) {
    // With the range 0 to 10 and the position at 10, step(1) clamps 11 back to 10, so it returns
    // without emitting.
    const int next = std::clamp(m_position + delta, m_minimum, m_maximum);
    if (next == m_position)
        return;
    m_position = next;
    emit stepped(m_position);
}
