/*
 * Calls the owner's callback every 500 ms on its own thread with the mutex held. Waiting releases
 * the mutex between calls. stop sets the flag under the mutex, wakes the thread and joins it.
 */
#include "cli/RefreshThread.h"

#include "cli/StopSignal.h"

#include <chrono>

namespace {

constexpr auto RefreshInterval = std::chrono::milliseconds(500);

} // namespace

RefreshThread::RefreshThread(std::function<void()> refresh)
    : m_refresh(std::move(refresh)) {}

RefreshThread::~RefreshThread() {
    stop();
}

void RefreshThread::start() {
    // A new thread inherits its creator's signal mask, so blocking only around its creation leaves
    // the caller unblocked.
    BlockStopSignalsInThisThread(true);
    m_thread = std::thread(&RefreshThread::run, this);
    BlockStopSignalsInThisThread(false);
}

void RefreshThread::stop() {
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

std::mutex& RefreshThread::mutex() {
    return m_mutex;
}

void RefreshThread::run() {
    std::unique_lock lock(m_mutex);
    // A timeout with m_finished false runs the callback. The predicate ignores spurious wakeups
    // and ends the loop once stop sets the flag.
    while (!m_wake.wait_for(lock, RefreshInterval, [this] { return m_finished; }))
        m_refresh();
}
