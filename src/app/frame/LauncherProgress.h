#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The progress of an operation on the program's entry in the dock or task bar, told through the
// launcher-entry signal on the session bus that task managers and docks listen to. Without a
// session bus nothing is sent and nothing fails; sending never waits for anyone.
class LauncherProgress : public QObject {
    Q_OBJECT
public:
    explicit LauncherProgress(QObject* parent = nullptr);
    ~LauncherProgress() override;

    // Shows the bar at `fraction` (0 to 1) of the way.
    void show(double fraction);
    // Takes the bar away; nothing is sent when none is shown.
    void clear();

    // The program's desktop entry, as the signal names it.
    static QString applicationUri();

private:
    void send(const QVariantMap& properties);

    bool m_shown = false;
    int m_shownPermille = -1;
};
