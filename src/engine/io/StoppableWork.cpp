/*
 * Shares numbered work between at most two threads. The calling thread waits in 50 ms steps and
 * asks the host whether to stop. A shared stop flag ends the work on a stop request or on the
 * first failure.
 */
#include "engine/io/StoppableWork.h"

#include "engine/operation/OperationHost.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

WorkEnd runStoppableWork(std::size_t count, OperationHost* host,
                         const std::function<bool(std::size_t index, const WorkControl& control)>& work) {
    std::atomic<bool> stop{false};
    std::atomic<bool> failed{false};
    std::atomic<std::size_t> next{0};
    const WorkControl control(stop, host ? &host->byteCounter() : nullptr);
    // With a count of 0 no thread starts, running is 0, and the wait ends at once with Finished.
    const std::size_t threadCount = std::min<std::size_t>(count, 2);
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t running = threadCount;
    const auto worker = [&] {
        // Each index is taken by one fetch_add, so it runs at most once. Once stop is set, no new
        // index is taken.
        for (std::size_t index = 0; !stop.load() && (index = next.fetch_add(1)) < count;) {
            if (!work(index, control)) {
                failed.store(true);
                stop.store(true);
            }
        }
        // running changes under the mutex, so the waiting predicate cannot miss the last
        // decrement.
        const std::lock_guard lock(mutex);
        --running;
        ended.notify_all();
    };
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < threadCount; ++t)
        threads.emplace_back(worker);
    bool stopped = false;
    std::unique_lock lock(mutex);
    while (!ended.wait_for(lock, std::chrono::milliseconds(50), [&] { return running == 0; })) {
        if (!host || stop.load())
            continue;
        // The lock is released while the host is asked, so that a worker ending meanwhile is not
        // held up.
        lock.unlock();
        stopped = host->stopRequested();
        if (stopped)
            stop.store(true);
        lock.lock();
    }
    lock.unlock();
    // Clearing the jthreads joins them, so no work runs after the return.
    threads.clear();
    // A stop the host asked for wins over a failure. A stop caused only by a failure ends as
    // Failed.
    if (stopped)
        return WorkEnd::Stopped;
    return failed.load() ? WorkEnd::Failed : WorkEnd::Finished;
}

ItemsEnd runStoppableItems(std::size_t count, OperationHost* host, const std::function<int(std::size_t index)>& work) {
    std::vector<int> errors(count, 0);
    const WorkEnd end = runStoppableWork(count, host, [&](std::size_t index, const WorkControl&) {
        // Each slot is written by the one thread that took its index, and read only after every
        // thread has joined.
        errors[index] = work(index);
        return errors[index] == 0;
    });
    ItemsEnd result;
    result.stopped = end == WorkEnd::Stopped;
    // The first failure by index is reported, not the first in time; items never run stay 0.
    const auto failed = std::find_if(errors.begin(), errors.end(), [](int error) { return error != 0; });
    if (failed != errors.end()) {
        result.error = *failed;
        result.index = static_cast<std::size_t>(failed - errors.begin());
    }
    return result;
}
