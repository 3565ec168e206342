#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Calls `refresh` twice a second on a thread of its own from start() until stop() or its end. The
// stop signals are blocked on that thread, so that they reach the operation's own. `refresh` runs
// with mutex() held; its owner takes the same mutex for what it shares with it.
class RefreshThread {
public:
    explicit RefreshThread(std::function<void()> refresh);
    ~RefreshThread();
    RefreshThread(const RefreshThread&) = delete;
    RefreshThread& operator=(const RefreshThread&) = delete;

    void start();
    // Returns when `refresh` has run for the last time; nothing when it was not started.
    void stop();
    std::mutex& mutex();

private:
    void run();

    const std::function<void()> m_refresh;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_finished = false;
    std::thread m_thread;
};
