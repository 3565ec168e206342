#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

class OperationHost;

// What a piece of work run by runStoppableWork sees of the run.
class WorkControl {
public:
    WorkControl(const std::atomic<bool>& stop, std::atomic<std::int64_t>* counter)
        : m_stop(stop)
        , m_counter(counter) {}

    // The run is ending (a stop was asked for, or another piece failed): end this piece soon.
    bool stopping() const { return m_stop.load(std::memory_order_relaxed); }
    // Bytes done, for the progress display.
    void done(std::int64_t bytes) const {
        if (m_counter)
            m_counter->fetch_add(bytes, std::memory_order_relaxed);
    }

private:
    const std::atomic<bool>& m_stop;
    std::atomic<std::int64_t>* m_counter;
};

enum class WorkEnd { Finished, Failed, Stopped };

// Runs work(0) … work(count - 1) on two threads, so that both cores share it. A piece returns
// false when it failed; the others then end as soon as they look at stopping(). The host, when
// given, has its byte counter fed and is asked from the calling thread, every 50 ms, whether to
// stop, as it expects to be asked from the thread running the operation.
WorkEnd runStoppableWork(std::size_t count, OperationHost* host,
                         const std::function<bool(std::size_t index, const WorkControl& control)>& work);

// How runStoppableItems ended: stopped, or with the first item (by index) whose work failed.
struct ItemsEnd {
    bool stopped = false;
    int error = 0; // of item `index`; 0: none failed
    std::size_t index = 0;
};
// runStoppableWork for work that gives 0 or an errno per item.
ItemsEnd runStoppableItems(std::size_t count, OperationHost* host, const std::function<int(std::size_t index)>& work);
