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
    const std::size_t threadCount = std::min<std::size_t>(count, 2);
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t running = threadCount;
    const auto worker = [&] {
        for (std::size_t index = 0; !stop.load() && (index = next.fetch_add(1)) < count;) {
            if (!work(index, control)) {
                failed.store(true);
                stop.store(true);
            }
        }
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
        lock.unlock();
        stopped = host->stopRequested();
        if (stopped)
            stop.store(true);
        lock.lock();
    }
    lock.unlock();
    threads.clear();
    if (stopped)
        return WorkEnd::Stopped;
    return failed.load() ? WorkEnd::Failed : WorkEnd::Finished;
}
