/*
 * Fans chunks from one producer out to lane threads that each see every chunk in order, through a
 * ring of buffers and one mutex and condition variable shared by all. The producer calls
 * nextBuffer, fills the buffer, then publish; each lane's run takes chunks whose index is below
 * m_produced and works on them outside the lock. finish lets lanes leave once caught up, while the
 * destructor stops them at once. The first failure stops every wait.
 */
#include "engine/recovery/ChunkLanes.h"

#include <algorithm>
#include <cerrno>
#include <new>

ChunkLanes::ChunkLanes(std::size_t bufferSize, std::size_t bufferCount, std::vector<Lane> lanes)
    : m_bufferSize(bufferSize)
    , m_buffers(bufferCount)
    , m_chunks(bufferCount)
    , m_work(std::move(lanes))
    , m_done(m_work.size(), 0) {
    for (std::size_t lane = 0; lane < m_work.size(); ++lane)
        m_threads.emplace_back(&ChunkLanes::run, this, lane);
}

ChunkLanes::~ChunkLanes() {
    {
        const std::lock_guard lock(m_mutex);
        m_abandoned = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

std::size_t ChunkLanes::slowestDone() const {
    // With no lanes nothing holds a buffer, so the producer never waits.
    return m_done.empty() ? m_produced : *std::min_element(m_done.begin(), m_done.end());
}

void ChunkLanes::fail(LaneFailure failure) {
    // Only the first failure is kept; later ones are dropped.
    if (m_failure.error == 0)
        m_failure = std::move(failure);
}

char* ChunkLanes::nextBuffer() {
    std::unique_lock lock(m_mutex);
    // Waits while the ring is full: with 4 buffers, 6 produced and the slowest lane past 2, 6 - 2
    // = 4 is not below 4, so it waits.
    m_changed.wait(lock, [this] { return m_failure.error != 0 || m_produced - slowestDone() < m_buffers.size(); });
    if (m_failure.error != 0)
        return nullptr;
    PageBuffer& buffer = m_buffers[m_produced % m_buffers.size()];
    // With room beyond the chunk's bytes.
    if (!buffer)
        buffer = pageAlignedBuffer(m_bufferSize + 1);
    if (!buffer)
        fail({ENOMEM, {}});
    return buffer.get();
}

void ChunkLanes::publish(std::size_t size, std::size_t file, std::int64_t offset, bool endsFile) {
    {
        const std::lock_guard lock(m_mutex);
        const std::size_t slot = m_produced % m_buffers.size();
        m_chunks[slot] = {m_buffers[slot].get(), size, file, offset, endsFile};
        ++m_produced;
    }
    m_changed.notify_all();
}

LaneFailure ChunkLanes::finish() {
    std::unique_lock lock(m_mutex);
    m_finishing = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_failure.error != 0 || m_finishedLanes == m_threads.size(); });
    return m_failure;
}

LaneFailure ChunkLanes::failure() {
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

void ChunkLanes::run(std::size_t lane) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock,
                       [&] { return m_abandoned || m_failure.error != 0 || m_finishing || m_done[lane] < m_produced; });
        if (m_abandoned || m_failure.error != 0)
            return;
        // Reached only when finishing and this lane has done every chunk.
        if (m_done[lane] == m_produced)
            break; // finishing, and every chunk is done
        const LaneChunk chunk = m_chunks[m_done[lane] % m_buffers.size()];
        // Unlocked during the work so the producer and other lanes go on; the slot stays untouched
        // until this lane's m_done passes it.
        lock.unlock();
        LaneFailure failure;
        try {
            failure = m_work[lane](chunk);
        } catch (const std::bad_alloc&) {
            failure = {ENOMEM, {}};
        }
        lock.lock();
        if (failure.error != 0)
            fail(std::move(failure));
        // Advanced even on failure, so the producer's wait can see the failure and stop.
        ++m_done[lane];
        m_changed.notify_all();
    }
    ++m_finishedLanes;
    m_changed.notify_all();
}
