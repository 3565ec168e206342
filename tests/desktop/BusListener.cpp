/*
 * Listens on the session bus under its own connection name: the constructor subscribes to
 * launcher-entry Update signals from any sender and, when asked, claims the notifications name and
 * exports its slots. The slots append what arrives to m_heard in order, settle pumps the event
 * loop so pending calls reach them, and the destructor undoes the registrations.
 */
#include "BusListener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {
const QString ConnectionName = QStringLiteral("desktop stand-in");
const QString NotificationService = QStringLiteral("org.freedesktop.Notifications");
} // namespace

BusListener::BusListener(bool withNotifications)
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, ConnectionName)) {
    // Without a bus m_listening stays false, which the tests check before relying on anything
    // heard.
    if (!m_bus.isConnected())
        return;
    // Empty service and path match the signal from any sender and any object path.
    m_listening = m_bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                QStringLiteral("Update"), this, SLOT(Update(QString, QVariantMap)));
    if (withNotifications)
        m_listening = m_listening && m_bus.registerService(NotificationService) &&
                      m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                           QDBusConnection::ExportAllSlots);
}

BusListener::~BusListener() {
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    m_bus.unregisterService(NotificationService);
    QDBusConnection::disconnectFromBus(ConnectionName);
}

bool BusListener::settle(const std::function<bool(const Heard&)>& heardEnough) {
    // The 300 ms quiet phase runs even without a predicate, so messages already sent are delivered
    // before the caller reads m_heard.
    const QDeadlineTimer quiet(300);
    while (!quiet.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QDeadlineTimer deadline(5000);
    while (heardEnough && !heardEnough(m_heard) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // An empty predicate counts as satisfied once the quiet phase is over.
    return !heardEnough || heardEnough(m_heard);
}

uint BusListener::Notify(const QString& appName, uint, const QString& icon, const QString& summary, const QString& body,
                         const QStringList&, const QVariantMap& hints, int) {
    m_heard.notifications.push_back({appName, icon, summary, body, hints});
    // The id is the running count, so the first notification gets 1.
    return uint(m_heard.notifications.size());
}

void BusListener::Update(const QString& uri, const QVariantMap& properties) {
    m_heard.launcher.push_back({uri, properties});
}
