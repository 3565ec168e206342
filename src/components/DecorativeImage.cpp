/*
 * Tags a widget with a dynamic property and installs an accessibility factory once per process.
 * For tagged widgets the factory gives an interface with no text, marked invisible and
 * unfocusable. For other objects it returns nothing and leaves them to Qt's other interfaces.
 */
#include "components/DecorativeImage.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char* const DecorativeProperty = "decorativeImage";

// An image with no name that reports itself as not shown: what a decorative image is to a
// screen reader.
class DecorativeAccessible : public QAccessibleWidget {
public:
    explicit DecorativeAccessible(QWidget* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QString text(QAccessible::Text) const override { return {}; }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        state.focused = false;
        return state;
    }
};

// nullptr for untagged or non-widget objects leaves them to Qt's other interface factories.
QAccessibleInterface* decorativeFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->property(DecorativeProperty).toBool())
        return nullptr;
    return new DecorativeAccessible(widget);
}

} // namespace

void markDecorative(QWidget* picture) {
    // The static initializer runs only on the first call, so the factory is installed once however
    // many pictures are marked.
    static const bool installed = [] {
        QAccessible::installFactory(decorativeFactory);
        return true;
    }();
    Q_UNUSED(installed);
    picture->setProperty(DecorativeProperty, true);
    // NoFocus keeps the keyboard off the widget, matching the unfocusable state that its interface
    // reports.
    picture->setFocusPolicy(Qt::NoFocus);
}
