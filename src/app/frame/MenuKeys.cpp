#include "app/frame/MenuKeys.h"

#include <QAction>
#include <QMenuBar>
#include <QShortcut>

void attachMenuKeys(QWidget* window, QMenuBar* menuBar, std::function<void()> openPopup) {
    auto* menuBarKey = new QShortcut(QKeySequence(Qt::Key_F10), window);
    QObject::connect(menuBarKey, &QShortcut::activated, menuBar, [menuBar] {
        for (QAction* menu : menuBar->actions()) {
            if (menu->isEnabled() && menu->isVisible()) {
                menuBar->setActiveAction(menu);
                return;
            }
        }
    });
    // The Menu key reaches the list as a context menu event only while the list has the focus;
    // as a shortcut of the window it opens the same popup from any control.
    for (const QKeySequence& key : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* popupKey = new QShortcut(key, window);
        QObject::connect(popupKey, &QShortcut::activated, window, openPopup);
    }
}
