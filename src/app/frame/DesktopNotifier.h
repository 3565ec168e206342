#pragma once

#include "app/frame/OperationEnd.h"
#include "engine/operation/Language.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

class QWidget;

// Tells the user through the desktop's notification service how a long operation ended while
// the window was in the background. Without a session bus or a notification service nothing is
// shown and nothing fails; sending never waits for an answer.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    DesktopNotifier(const QWidget& window, std::function<Language()> language, QObject* parent = nullptr);

    void operationStarted();
    void operationEnded(const OperationEnd& end);

    // Operations that ended sooner were watched by the user anyway.
    void setMinimumDuration(std::chrono::milliseconds duration) { m_minimumDuration = duration; }
    static constexpr std::chrono::milliseconds DefaultMinimumDuration{10000};

    // The notification's headline and its body, in the language given.
    static QString summaryOf(const OperationEnd& end, Language language);
    static QString bodyOf(const OperationEnd& end, Language language);

private:
    void notify(const QString& summary, const QString& body);

    const QWidget& m_window;
    std::function<Language()> m_language;
    QElapsedTimer m_running;
    std::chrono::milliseconds m_minimumDuration = DefaultMinimumDuration;
};
