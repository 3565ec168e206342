/*
 * Connects the host interface to QSystemTrayIcon. The Qt icon is made on the first addIcon, and
 * its activation reasons become the three notifications that notify passes on. deleteIcon only
 * hides it, so a later addIcon reuses the same object and connection; modifyIcon before any
 * addIcon does nothing.
 */
#include "TEFTrayIconHost.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

TEFTrayIconHost::~TEFTrayIconHost() = default;

void TEFTrayIconHost::notify(TEFTrayNotification notification) const {
    // With no handler set the notification is dropped.
    if (m_handler)
        m_handler(notification);
}

TEFSystemTrayIconHost::TEFSystemTrayIconHost() = default;

TEFSystemTrayIconHost::~TEFSystemTrayIconHost() = default;

void TEFSystemTrayIconHost::addIcon(const QIcon& icon, const QString& tip) {
    // The connection is made once, with the icon as context, so it ends with the icon.
    if (!m_icon) {
        m_icon = std::make_unique<QSystemTrayIcon>();
        // No context menu is given to Qt: a right click arrives as Context and the tray icon
        // decides between its popup menu and its mouse-up event.
        QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, m_icon.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             switch (reason) {
                             case QSystemTrayIcon::Trigger:
                                 notify(TEFTrayNotification::LeftButtonUp);
                                 break;
                             case QSystemTrayIcon::DoubleClick:
                                 notify(TEFTrayNotification::LeftButtonDoubleClick);
                                 break;
                             case QSystemTrayIcon::Context:
                                 notify(TEFTrayNotification::RightButtonUp);
                                 break;
                             // Other reasons, such as a middle click, are ignored.
                             default:
                                 break;
                             }
                         });
    }
    // Picture and tip are set before showing, so the icon never appears without them.
    modifyIcon(icon, tip);
    m_icon->show();
}

void TEFSystemTrayIconHost::modifyIcon(const QIcon& icon, const QString& tip) {
    if (!m_icon)
        return;
    m_icon->setIcon(icon);
    m_icon->setToolTip(tip);
}

void TEFSystemTrayIconHost::deleteIcon() {
    if (m_icon)
        m_icon->hide();
}

void TEFSystemTrayIconHost::popUpMenu(QMenu& menu, const QPoint& globalPosition) {
    menu.popup(globalPosition);
}

QPoint TEFSystemTrayIconHost::cursorPosition() const {
    return QCursor::pos();
}

bool TEFSystemTrayIconHost::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}
