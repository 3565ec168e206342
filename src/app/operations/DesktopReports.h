#pragma once

#include "engine/operation/Language.h"

#include <QObject>
#include <functional>

class DesktopNotifier;
class LauncherProgress;
class OperationRunner;
class ProgressDisplay;
class QWidget;

// What the desktop around the window learns of an operation: its progress on the program's
// dock or task bar entry, and a notification when a long one ends while the window is behind
// others.
class DesktopReports : public QObject {
    Q_OBJECT
public:
    DesktopReports(const QWidget& window, const OperationRunner& runner, const ProgressDisplay& progress,
                   std::function<Language()> language, QObject* parent = nullptr);

    DesktopNotifier& notifier() const { return *m_notifier; }

private:
    LauncherProgress* m_launcher = nullptr;
    DesktopNotifier* m_notifier = nullptr;
};
