/*
 * Turns a byte counter that another thread adds to into the window's bar, percentage, remaining
 * time, title and caption. start() scales the total into the bar's int range and starts the
 * estimate and the timer; every timer tick re-reads the counter; finish() stops the ticks.
 */
#include "app/operations/ProgressDisplay.h"

#include "texts/ProgramIdentity.h"

#include <algorithm>
#include <limits>

ProgressDisplay::ProgressDisplay(const std::atomic<std::int64_t>& byteCounter, ProgressSink& sink,
                                 TBTimeCalc::Clock clock, QObject* parent)
    : QObject(parent)
    , m_byteCounter(byteCounter)
    , m_sink(sink)
    , m_timeCalc(std::move(clock)) {
    m_timer.setInterval(TickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &ProgressDisplay::tick);
}

void ProgressDisplay::start(std::int64_t totalBytes) {
    // A negative total is treated as empty.
    m_total = std::max<std::int64_t>(totalBytes, 0);
    m_barShift = 0;
    // Halves the range until it fits an int. For 5,000,000,000 bytes: >>1 gives 2.5e9, still too
    // large, and >>2 gives 1.25e9, so the shift is 2.
    while ((m_total >> m_barShift) > std::numeric_limits<int>::max())
        ++m_barShift;
    m_sink.setProgressMaximum(static_cast<int>(m_total >> m_barShift));
    m_sink.setProgressValue(0);
    // The estimate counts in thousands of bytes, as tick() does for Position.
    m_timeCalc.MaxPosition = m_total / 1000;
    m_timeCalc.Position = 0;
    m_timeCalc.Start();
    m_timer.start();
    emit fractionShown(0.0);
}

void ProgressDisplay::finish() {
    m_timer.stop();
    m_sink.setProgressValue(0);
    emit finished();
}

int ProgressDisplay::percentDone(std::int64_t done, std::int64_t total) {
    if (total <= 0 || done <= 0)
        return 0;
    // 128-bit so done x 100 cannot overflow near the int64 limit; done 50 of 200 gives 25.
    return static_cast<int>(std::min<__int128>(static_cast<__int128>(done) * 100 / total, 100));
}

void ProgressDisplay::tick() {
    const std::int64_t done = m_byteCounter.load(std::memory_order_relaxed);
    // A split counts its last read past the end; the bar then stays full.
    m_sink.setProgressValue(static_cast<int>(std::clamp<std::int64_t>(done, 0, m_total) >> m_barShift));
    // An empty total would divide by zero, so no fraction is sent then.
    if (m_total > 0)
        emit fractionShown(static_cast<double>(std::clamp<std::int64_t>(done, 0, m_total)) /
                           static_cast<double>(m_total));
    const QString percent = QString::number(percentDone(done, m_total));
    m_timeCalc.Position = done / 1000;
    const QString remaining = TBTimeCalc::GetTimeString(m_timeCalc.GetTimeInt());
    m_sink.setRemainingText(remaining);
    m_sink.setPercentText(percent + u'%');
    m_sink.setApplicationTitle(percent + QStringLiteral("%  [") + remaining + u']');
    m_sink.setWindowCaption(ProgramIdentity::Name + ProgramIdentity::Version + QStringLiteral(" - ") + percent + u'%');
}
