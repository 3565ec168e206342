/*
 * Decides whether a finished operation is worth a desktop notification and what it says.
 * operationStarted starts a timer, and operationEnded reads it and invalidates it. A notification
 * goes out only when the run lasted at least the minimum duration, ended by itself and the window
 * is not active. summaryOf and bodyOf turn the OperationEnd into a headline and a body, and notify
 * posts them as a Notify call on the session bus without waiting for the reply.
 */
#include "app/frame/DesktopNotifier.h"

#include "texts/DesktopNoticeTexts.h"
#include "texts/ProgramIdentity.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>
#include <QWidget>

namespace {

bool succeeded(const OperationEnd& end) {
    return end.outcome == OperationOutcome::Completed;
}

// A stop or a No was the user's own doing; only what ended by itself is worth telling.
bool endedByItself(const OperationEnd& end) {
    return end.outcome == OperationOutcome::Completed || end.outcome == OperationOutcome::Failed ||
           end.outcome == OperationOutcome::Refused;
}

// The first sentence of a message: its first line, and after a line that ends in a colon the
// lines it introduces (a list of files, the system's reason) up to the next full sentence.
QString firstSentence(const QString& message) {
    // Example: "Cannot write:\n/a/b\nDisk full.\nRetry?" gives "Cannot write:\n/a/b". The line
    // that ends in a full stop stops the loop and is not included.
    const QStringList lines = message.split(u'\n');
    QStringList sentence{lines.front()};
    if (!lines.front().endsWith(u':'))
        return sentence.front();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty() || line.endsWith(u'.') || line.endsWith(u'?') || line.endsWith(u'!'))
            break;
        sentence.append(line);
    }
    return sentence.join(u'\n');
}

QString rebuiltJoinSummary(const OperationEnd& end, Language language) {
    // One rebuilt part takes the singular text; any other count fills the placeholder of the
    // plural text.
    const QString count = end.rebuiltCount == 1
                              ? DesktopNoticeTextById(DesktopNoticeText::OnePartRebuilt, language)
                              : DesktopNoticeTextById(DesktopNoticeText::PartsRebuilt, language).arg(end.rebuiltCount);
    // The two-argument arg fills %1 with the subject and %2 with the count text.
    return DesktopNoticeTextById(end.verified ? DesktopNoticeText::JoinVerifiedRebuilt : DesktopNoticeText::JoinRebuilt,
                                 language)
        .arg(end.subject, count);
}

} // namespace

DesktopNotifier::DesktopNotifier(const QWidget& window, std::function<Language()> language, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_language(std::move(language)) {}

void DesktopNotifier::operationStarted() {
    m_running.start();
}

void DesktopNotifier::operationEnded(const OperationEnd& end) {
    // A timer that was never started, or that a previous end already invalidated, counts as not
    // long, so a second end without a new start sends nothing.
    const bool ranLong = m_running.isValid() && std::chrono::milliseconds(m_running.elapsed()) >= m_minimumDuration;
    m_running.invalidate();
    if (!ranLong || !endedByItself(end) || m_window.isActiveWindow())
        return;
    // The language is asked for when the operation ends, so a switch made during the run is
    // honoured.
    const Language language = m_language();
    notify(summaryOf(end, language), bodyOf(end, language));
}

QString DesktopNotifier::summaryOf(const OperationEnd& end, Language language) {
    auto text = [language](DesktopNoticeText id) { return DesktopNoticeTextById(id, language); };
    switch (end.kind) {
    case OperationEnd::Kind::Split:
        return succeeded(end) ? text(DesktopNoticeText::SplitComplete).arg(end.subject).arg(end.partCount)
                              : text(DesktopNoticeText::SplitFailed).arg(end.subject);
    case OperationEnd::Kind::SpecialSplit:
        return succeeded(end) ? text(DesktopNoticeText::SpecialSplitComplete).arg(end.partCount)
                              : text(DesktopNoticeText::SpecialSplitFailed);
    case OperationEnd::Kind::Join:
        if (!succeeded(end))
            return text(DesktopNoticeText::JoinFailed).arg(end.subject);
        if (end.rebuiltCount > 0)
            return rebuiltJoinSummary(end, language);
        return text(end.verified ? DesktopNoticeText::JoinVerified : DesktopNoticeText::JoinComplete).arg(end.subject);
    }
    // Reached only for a kind outside the listed cases; the headline is then empty.
    return {};
}

QString DesktopNotifier::bodyOf(const OperationEnd& end, Language language) {
    // A completed operation needs no body; the headline says it all.
    if (succeeded(end))
        return {};
    // A prepared reason in the user's language comes first, cut to its first sentence to fit a
    // notification.
    if (const QString& reason = end.reasonIn(language); !reason.isEmpty())
        return firstSentence(reason);
    // Otherwise the failing path and the system's reason are shown as "path: reason". If either
    // one is empty, the body only points the user to the window.
    const QString file = QString::fromStdString(end.error.path);
    const QString reason = QString::fromStdString(end.error.reason());
    if (!file.isEmpty() && !reason.isEmpty())
        return file + QStringLiteral(": ") + reason;
    return DesktopNoticeTextById(DesktopNoticeText::SeeTheWindow, language);
}

void DesktopNotifier::notify(const QString& summary, const QString& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the notice is dropped silently.
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), ProgramIdentity::DesktopId}};
    // The Notify arguments in order are: app name, replaces id 0 (a new notice), app icon given as
    // the desktop id, summary, body, no actions, hints, and an expiry of -1, which leaves the
    // timeout to the server.
    call << ProgramIdentity::Name << uint(0) << ProgramIdentity::DesktopId << summary << body << QStringList() << hints
         << int(-1);
    // The notification's number is of no use here: the answer is not waited for.
    bus.send(call);
}
