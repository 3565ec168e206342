#include "app/operations/DesktopReports.h"

#include "app/frame/DesktopNotifier.h"
#include "app/frame/LauncherProgress.h"
#include "app/operations/OperationRunner.h"
#include "app/operations/ProgressDisplay.h"

DesktopReports::DesktopReports(const QWidget& window, const OperationRunner& runner, const ProgressDisplay& progress,
                               std::function<Language()> language, QObject* parent)
    : QObject(parent)
    , m_launcher(new LauncherProgress(this))
    , m_notifier(new DesktopNotifier(window, std::move(language), this)) {
    connect(&progress, &ProgressDisplay::fractionShown, m_launcher, &LauncherProgress::show);
    // The bar goes when the display stops (a stop, an error), when the operation ends before any
    // message box about it, and when the window closes on a running operation.
    connect(&progress, &ProgressDisplay::finished, m_launcher, &LauncherProgress::clear);
    connect(&runner, &OperationRunner::operationEnded, m_launcher, &LauncherProgress::clear);
    connect(&runner, &OperationRunner::operationFinished, m_launcher, &LauncherProgress::clear);
    connect(&runner, &OperationRunner::operationStarted, m_notifier, &DesktopNotifier::operationStarted);
    connect(&runner, &OperationRunner::operationEnded, m_notifier, &DesktopNotifier::operationEnded);
}
