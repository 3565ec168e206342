#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

// Stands in on the session bus for the desktop: a notification service that records what it is
// asked to show, and a dock that records the launcher-entry signals, in the order they came.
class BusListener : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification {
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QVariantMap hints;
    };
    struct LauncherUpdate {
        QString uri;
        QVariantMap properties;
    };
    struct Heard {
        std::vector<Notification> notifications;
        std::vector<LauncherUpdate> launcher;
    };

    // Listens on a connection of its own; `withNotifications` also takes the service's name.
    explicit BusListener(bool withNotifications);
    ~BusListener() override;

    bool isListening() const { return m_listening; }
    const Heard& heard() const { return m_heard; }
    // Lets the bus deliver what is under way; then true once `heardEnough` holds (within seconds).
    bool settle(const std::function<bool(const Heard&)>& heardEnough = {});

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
    void Update(const QString& uri, const QVariantMap& properties);

private:
    QDBusConnection m_bus;
    bool m_listening = false;
    Heard m_heard;
};
