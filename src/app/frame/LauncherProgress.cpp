/*
 * Mirrors an operation's progress on the program's dock or task bar entry by sending
 * launcher-entry Update signals on the session bus. show sends only when the value, rounded to
 * thousandths, changes. clear sends once to hide the bar, and the destructor calls it so no bar is
 * left behind.
 */
#include "app/frame/LauncherProgress.h"

#include "texts/ProgramIdentity.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

QString LauncherProgress::applicationUri() {
    return QStringLiteral("application://") + ProgramIdentity::DesktopId + QStringLiteral(".desktop");
}

LauncherProgress::LauncherProgress(QObject* parent)
    : QObject(parent) {}

LauncherProgress::~LauncherProgress() {
    clear();
}

void LauncherProgress::show(double fraction) {
    // A dock draws whole pixels: steps finer than a thousandth are not worth a message.
    const int permille = static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 1000));
    if (m_shown && permille == m_shownPermille)
        return;
    m_shown = true;
    m_shownPermille = permille;
    send({{QStringLiteral("progress"), permille / 1000.0}, {QStringLiteral("progress-visible"), true}});
}

void LauncherProgress::clear() {
    if (!m_shown)
        return;
    m_shown = false;
    // -1 never equals a rounded value, so the first show after a clear always sends.
    m_shownPermille = -1;
    send({{QStringLiteral("progress"), 0.0}, {QStringLiteral("progress-visible"), false}});
}

void LauncherProgress::send(const QVariantMap& properties) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(QStringLiteral("/example/brimvale/Parcelon/LauncherEntry"),
                                   QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    // The signal carries the application URI first and the property map second.
    signal << applicationUri() << properties;
    bus.send(signal);
}
