/*
 * Formats the progress line, and keeps it on stderr while an operation runs. TerminalProgress owns
 * a RefreshThread that calls refresh with the thread's mutex held. refresh draws the line from the
 * shared byte counter unless a Pause is active. Pause and setCurrentFile take the same mutex, so a
 * draw never interleaves with erasing the line or changing the file name. The destructor stops the
 * thread before erasing, so no draw can follow the erase.
 */
#include "cli/ProgressLine.h"

#include "cli/Terminal.h"
#include "core/QtNumberText.h"

#include <algorithm>
#include <chrono>

namespace {

// The steady clock keeps elapsed time, and with it the speed, unaffected by changes to the wall
// clock.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString Speed(double bytesPerSecond) {
    static const char* const units[] = {"B/s", "KiB/s", "MiB/s", "GiB/s"};
    int unit = 0;
    while (bytesPerSecond >= 1024.0 && unit < 3) {
        bytesPerSecond /= 1024.0;
        ++unit;
    }
    return QString::number(bytesPerSecond, 'f', 1) + u' ' + QLatin1String(units[unit]);
}

} // namespace

QString ProgressLineText(const QString& currentFile, std::int64_t done, std::int64_t total, double elapsedSeconds,
                         std::int64_t remainingSeconds) {
    QString line;
    if (!currentFile.isEmpty())
        line += currentFile + QStringLiteral("  ");
    // A pipe's end is not known before it comes: the bytes so far and the speed.
    if (total == UnknownTotal) {
        // A negative counter is shown as 0.
        const std::int64_t shown = std::max<std::int64_t>(done, 0);
        line += GroupDigits(QString::number(shown)) + QStringLiteral(" Bytes  ");
        return line + Speed(elapsedSeconds > 0 ? static_cast<double>(shown) / elapsedSeconds : 0.0);
    }
    // The end-of-file read is counted too, so the counter may pass the total by one.
    const std::int64_t shown = std::clamp<std::int64_t>(done, 0, total);
    // Bytes done over one percent of the total, with a divisor of at least 1. For example,
    // 1,234,567 / (2,939,000 / 100 = 29,390) gives 42. Below 100 bytes the divisor is 1, and the
    // min on the next line caps the result at 100. A total of 0 shows 100.
    const std::int64_t percent = total > 0 ? shown / std::max<std::int64_t>(1, total / 100) : 100;
    line += QString::number(std::min<std::int64_t>(percent, 100)) + QStringLiteral("%  ");
    line += GroupDigits(QString::number(shown)) + QStringLiteral(" / ") + GroupDigits(QString::number(total)) +
            QStringLiteral(" Bytes  ");
    line += Speed(elapsedSeconds > 0 ? static_cast<double>(shown) / elapsedSeconds : 0.0) + QStringLiteral("  ");
    line += TBTimeCalc::GetTimeString(remainingSeconds);
    return line;
}

TerminalProgress::TerminalProgress(const std::atomic<std::int64_t>& counter, std::int64_t total, bool enabled)
    : m_counter(counter)
    , m_total(total)
    , m_enabled(enabled)
    , m_startMs(NowMs()) {
    // The estimate counts in thousands of bytes, matching the Position set in draw.
    m_estimate.MaxPosition = total / 1000;
    m_estimate.Start();
    // Only an enabled display starts the thread. A disabled one never draws.
    if (m_enabled)
        m_refresh.start();
}

TerminalProgress::~TerminalProgress() {
    if (!m_enabled)
        return;
    // Joining first means no draw can still be running when the line is erased.
    m_refresh.stop();
    erase();
}

void TerminalProgress::setCurrentFile(const std::string& name) {
    // The refresh thread reads m_currentFile in draw, so the name is changed only under its mutex.
    std::lock_guard lock(m_refresh.mutex());
    m_currentFile = QString::fromStdString(name);
}

void TerminalProgress::refresh() {
    // Runs with the refresh mutex held, so m_pauses is read consistently with Pause.
    if (m_pauses == 0)
        draw();
}

void TerminalProgress::draw() {
    const std::int64_t done = m_counter.load(std::memory_order_relaxed);
    m_estimate.Position = done / 1000;
    const double elapsedSeconds = static_cast<double>(NowMs() - m_startMs) / 1000.0;
    const QString line = ProgressLineText(m_currentFile, done, m_total, elapsedSeconds, m_estimate.GetTimeInt());
    // Carriage return, the line, then clear whatever a longer earlier line left.
    WriteError(u'\r' + line + QStringLiteral("\x1b[K"));
    // Marks a line as on screen, so erase writes only when something was drawn.
    m_lineShown = true;
}

void TerminalProgress::erase() {
    if (m_lineShown)
        WriteError(QStringLiteral("\r\x1b[K"));
    m_lineShown = false;
}

TerminalProgress::Pause::Pause(TerminalProgress* display)
    : m_display(display && display->m_enabled ? display : nullptr) {
    if (!m_display)
        return;
    // Holding the mutex waits out any draw in progress. The count lets pauses nest, and the line
    // stays away until the last one ends.
    std::lock_guard lock(m_display->m_refresh.mutex());
    ++m_display->m_pauses;
    m_display->erase();
}

TerminalProgress::Pause::~Pause() {
    if (!m_display)
        return;
    std::lock_guard lock(m_display->m_refresh.mutex());
    // Nothing is redrawn here. The next refresh after the count reaches zero draws the line again.
    --m_display->m_pauses;
}
