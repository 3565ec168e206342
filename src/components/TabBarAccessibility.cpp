/*
 * Replaces the accessible interface of every QTabBar through a factory that is installed once. The
 * bar's TabBarAccessible answers its tabs as children, and each TabAccessible is created the first
 * time it is asked for, registered with QAccessible and cached by its id until the bar's interface
 * is destroyed. A tab is identified only by its position, so a cached interface describes whatever
 * tab sits at that index at the moment. The bar's name and the tabs' names both strip mnemonics
 * with withoutMnemonic.
 */
#include "components/TabBarAccessibility.h"

#include "components/Mnemonics.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTabBar>
#include <vector>

namespace {

// One tab: painted by its bar, so without a widget of its own.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The bar is held through a QPointer, so the interface turns invalid instead of dangling when
    // the bar is destroyed.
    TabAccessible(QTabBar* bar, int index)
        : m_bar(bar)
        , m_index(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // The interface is invalid once the bar is gone, or once tabs have been removed so that the
    // index lies past the last tab.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    // Starts from the bar's state, so an invisible bar hides its tabs. disabled follows only the
    // tab's own enabled flag, and focused is set only while the bar itself has the keyboard focus.
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state = parent()->state();
        const bool current = m_index == m_bar->currentIndex();
        state.selectable = true;
        state.selected = current;
        state.focused = current && m_bar->hasFocus();
        state.disabled = !m_bar->isTabEnabled(m_index);
        state.invisible = state.invisible || !m_bar->isTabVisible(m_index);
        return state;
    }

    // tabRect is in the bar's coordinates; accessibility rectangles are in screen coordinates, so
    // the top-left corner is mapped to global coordinates.
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect tab = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }

    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return withoutMnemonic(m_bar->tabText(m_index));
        if (kind == QAccessible::Description)
            return m_bar->tabToolTip(m_index);
        return {};
    }
    // Tab names come from the bar, so setting a text through accessibility is ignored.
    void setText(QAccessible::Text, const QString&) override {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QStringList actionNames() const override { return {pressAction()}; }
    // Pressing the tab makes it the bar's current tab; any other action name, or an invalid tab,
    // is ignored.
    void doAction(const QString& name) override {
        if (isValid() && name == pressAction())
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar* bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList) {}

    // Slots that still hold 0 were never filled; the filled ones are unregistered together with
    // the bar's interface.
    ~TabBarAccessible() override {
        for (const QAccessible::Id id : m_tabIds) {
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return bar()->count(); }

    // The cache grows on demand with empty slots. Asking first for child(3) makes four slots, and
    // only slot 3 is registered. The cache never shrinks, so the ids of removed tabs stay until
    // destruction and report themselves invalid.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        if (m_tabIds.size() <= std::size_t(index))
            m_tabIds.resize(std::size_t(index) + 1, 0);
        QAccessible::Id& id = m_tabIds[std::size_t(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new TabAccessible(bar(), index));
        return QAccessible::accessibleInterface(id);
    }

    // Only interfaces this bar has already created can be found; any other interface answers -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < m_tabIds.size(); ++i) {
            if (m_tabIds[i] != 0 && QAccessible::accessibleInterface(m_tabIds[i]) == child)
                return int(i);
        }
        return -1;
    }

    // This matches TabAccessible::state: no tab counts as focused while the bar lacks the keyboard
    // focus.
    QAccessibleInterface* focusChild() const override {
        return bar()->hasFocus() && bar()->currentIndex() >= 0 ? child(bar()->currentIndex()) : nullptr;
    }

    // As Qt's: the bar reads as its current tab.
    QString text(QAccessible::Text kind) const override {
        // An accessible name set on the widget takes precedence; otherwise a bar with a current
        // tab reads as that tab's text.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty() && bar()->currentIndex() >= 0)
            return withoutMnemonic(bar()->tabText(bar()->currentIndex()));
        return QAccessibleWidget::text(kind);
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }

    // The cache is mutable because the const child() fills it; each slot is indexed by tab
    // position, and 0 marks an empty slot.
    mutable std::vector<QAccessible::Id> m_tabIds;
};

// Answers null for anything that is not a tab bar, leaving that object to Qt's other factories.
QAccessibleInterface* tabBarFactory(const QString&, QObject* object) {
    auto* bar = qobject_cast<QTabBar*>(object);
    return bar ? new TabBarAccessible(bar) : nullptr;
}

} // namespace

void installTabBarAccessibility() {
    // The function-local static runs the lambda only once, so repeated calls install the factory
    // only once.
    static const bool installed = [] {
        QAccessible::installFactory(tabBarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
