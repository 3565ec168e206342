/*
 * Lets screen readers find the caption buttons that a TEnhancedForm paints on a window's frame.
 * The factory gives each top-level widget with a direct TEnhancedForm child an AccessibleForm,
 * which lists the widget's own children first and then the caption buttons of the decoration's
 * current nonClientLayout, but only while the decoration draws the frame. Each button is a
 * CaptionButtonAccessible, created when first asked for and cached by its enum value. Each of its
 * queries looks the button up again with placeOf, so its geometry, enabled state and very
 * existence follow the layout as it is at that moment. A press action goes to pressCaptionButton,
 * just as a click does.
 */
#include "TEFAccessibleForm.h"

#include "TEnhancedForm.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QLocale>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

namespace {

struct ButtonName {
    const char16_t* german;
    const char16_t* english;
};

// Any locale language other than German gets the English name.
QString nameOf(const ButtonName& name) {
    // The window menu of the painted frame speaks the same language.
    return QString::fromUtf16(QLocale().language() == QLocale::German ? name.german : name.english);
}

// The maximise button is named "Restore" while the form is maximised, and the minimise button
// likewise while the form is minimised, in line with the glyph painted on it.
QString buttonName(TEFCaptionButton button, const QWidget& form) {
    switch (button) {
    case TEFCaptionButton::Close:
        return nameOf({u"Schließen", u"Close"});
    case TEFCaptionButton::Maximize:
        return form.isMaximized() ? nameOf({u"Wiederherstellen", u"Restore"}) : nameOf({u"Maximieren", u"Maximize"});
    case TEFCaptionButton::Minimize:
        return form.isMinimized() ? nameOf({u"Wiederherstellen", u"Restore"}) : nameOf({u"Minimieren", u"Minimize"});
    case TEFCaptionButton::Help:
        return nameOf({u"Hilfe", u"Help"});
    }
    return {};
}

// Answers nothing when the decoration is gone (the QPointer is null), when it does not draw the
// frame, or when the current layout has no such button.
std::optional<TEFButtonPlace> placeOf(const TEnhancedForm* decoration, TEFCaptionButton button) {
    if (!decoration || !decoration->drawsFrame())
        return std::nullopt;
    for (const TEFButtonPlace& place : decoration->nonClientLayout().buttons) {
        if (place.button == button)
            return place;
    }
    return std::nullopt;
}

// One caption button: painted, so without a widget of its own.
class CaptionButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CaptionButtonAccessible(TEnhancedForm& decoration, TEFCaptionButton button)
        : m_decoration(&decoration)
        , m_button(button) {}

    // A button is valid only while the current layout shows it, so a button whose frame stops
    // being drawn becomes invalid.
    bool isValid() const override { return placeOf(m_decoration, m_button).has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_decoration ? m_decoration->form()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_decoration ? QAccessible::queryAccessibleInterface(m_decoration->form()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !m_decoration)
            return {};
        return buttonName(m_button, *m_decoration->form());
    }
    void setText(QAccessible::Text, const QString&) override {}

    // The place rectangle is in the form's coordinates and is mapped to the screen coordinates
    // accessibility uses.
    QRect rect() const override {
        const std::optional<TEFButtonPlace> place = placeOf(m_decoration, m_button);
        if (!place)
            return {};
        return QRect(m_decoration->form()->mapToGlobal(place->rect.topLeft()), place->rect.size());
    }

    // A button is invisible when it is not laid out or when its form is hidden; it is disabled
    // only when it is laid out and marked not enabled.
    QAccessible::State state() const override {
        QAccessible::State state;
        const std::optional<TEFButtonPlace> place = placeOf(m_decoration, m_button);
        state.invisible = !place || !m_decoration->form()->isVisible();
        state.disabled = place && !place->enabled;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Disabled or missing buttons ignore the press, just as they would ignore a click.
    void doAction(const QString& action) override {
        const std::optional<TEFButtonPlace> place = placeOf(m_decoration, m_button);
        if (action == pressAction() && place && place->enabled)
            m_decoration->pressCaptionButton(m_button);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TEnhancedForm> m_decoration;
    TEFCaptionButton m_button;
};

// A window with a painted frame: its own children, then the caption buttons shown.
class AccessibleForm : public QAccessibleWidget {
public:
    // A QDialog is announced as a dialog and any other window as a plain window.
    AccessibleForm(QWidget* form, TEnhancedForm& decoration)
        : QAccessibleWidget(form, qobject_cast<QDialog*>(form) ? QAccessible::Dialog : QAccessible::Window)
        , m_decoration(&decoration) {}

    // Slots holding 0 were never created; the rest are unregistered together with the form's
    // interface.
    ~AccessibleForm() override {
        for (const QAccessible::Id id : m_buttonIds) {
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Widget children come first and shown buttons after them, so the indices of the children do
    // not move when the buttons appear or disappear.
    int childCount() const override { return QAccessibleWidget::childCount() + int(shownButtons().size()); }

    // With 3 widget children and 2 shown buttons, child(4) is the second button and child(5) is
    // null; indices below the widget count, negative ones included, go to QAccessibleWidget.
    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        const QList<TEFButtonPlace> buttons = shownButtons();
        return index - own < buttons.size() ? buttonInterface(buttons[index - own].button) : nullptr;
    }

    // Buttons are checked first; doing so registers an interface for every shown button that does
    // not have one yet.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QList<TEFButtonPlace> buttons = shownButtons();
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttonInterface(buttons[i].button) == child)
                return QAccessibleWidget::childCount() + i;
        }
        return QAccessibleWidget::indexOfChild(child);
    }

    // x and y are screen coordinates, like the buttons' rectangles, and a button wins over any
    // widget child under the same point.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (const TEFButtonPlace& place : shownButtons()) {
            QAccessibleInterface* button = buttonInterface(place.button);
            if (button->rect().contains(x, y))
                return button;
        }
        return QAccessibleWidget::childAt(x, y);
    }

private:
    // Empty while the decoration is gone or does not draw its frame, so no button interface is
    // ever made without a live decoration.
    QList<TEFButtonPlace> shownButtons() const {
        if (!m_decoration || !m_decoration->drawsFrame())
            return {};
        return m_decoration->nonClientLayout().buttons;
    }

    // The slot is the button's enum value. *m_decoration is dereferenced here, which holds only
    // because callers pass buttons taken from shownButtons, and that list is empty once the
    // decoration is gone.
    QAccessibleInterface* buttonInterface(TEFCaptionButton button) const {
        QAccessible::Id& id = m_buttonIds[static_cast<std::size_t>(button)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new CaptionButtonAccessible(*m_decoration, button));
        return QAccessible::accessibleInterface(id);
    }

    QPointer<TEnhancedForm> m_decoration;
    mutable std::array<QAccessible::Id, 4> m_buttonIds{};
};

// Only a window whose direct child is a TEnhancedForm is handled; deeper descendants are not
// searched, and every other object is left to Qt's other factories.
QAccessibleInterface* accessibleFormFactory(const QString&, QObject* object) {
    auto* form = qobject_cast<QWidget*>(object);
    if (!form || !form->isWindow())
        return nullptr;
    auto* decoration = form->findChild<TEnhancedForm*>(QString(), Qt::FindDirectChildrenOnly);
    return decoration ? new AccessibleForm(form, *decoration) : nullptr;
}

} // namespace

void installCaptionButtonAccessibility() {
    // The static initialiser runs once, so later calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFormFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
