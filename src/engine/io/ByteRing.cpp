/*
 * Copies a producer's bytes into a ring of bufferCount buffers and has one thread per lane run its
 * work on every chunk, in order. m_produced counts published chunks and m_done[lane] those a lane
 * has handled. A slot is reused only once every lane is past it. The producer calls put(), or
 * room() then fill(), and endFile() after each file, then finish(). Only the producer touches
 * m_filling, m_fill and the per-file counters, and it does so without the lock. The first failure
 * stops every lane and the producer.
 */
#include "engine/io/ByteRing.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

ByteRing::ByteRing(std::vector<Lane> lanes, std::size_t bufferCount, std::size_t bufferSize)
    : m_bufferSize(bufferSize)
    , m_buffers(bufferCount)
    , m_chunks(bufferCount)
    , m_work(std::move(lanes))
    , m_done(m_work.size(), 0) {
    // The lanes start only after every member is built, and they wait on m_changed until a chunk
    // is published.
    for (std::size_t lane = 0; lane < m_work.size(); ++lane)
        m_threads.emplace_back(&ByteRing::run, this, lane);
}

ByteRing::~ByteRing() {
    {
        const std::lock_guard lock(m_mutex);
        // m_abandoned makes the lanes return even with chunks unread, so destruction does not wait
        // for their work.
        m_abandoned = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

std::size_t ByteRing::slowestDone() const {
    // With no lanes, this is m_produced, so the producer never waits for room.
    return m_done.empty() ? m_produced : *std::min_element(m_done.begin(), m_done.end());
}

void ByteRing::fail(LaneFailure failure) {
    // Only the first failure is kept. Later ones from other lanes are dropped.
    if (m_failure.error == 0)
        m_failure = std::move(failure);
}

char* ByteRing::room(std::size_t& room) {
    if (!m_filling) {
        std::unique_lock lock(m_mutex);
        // With 8 buffers and the slowest lane at 3, chunks up to 10 may be produced. Chunk 11
        // would reuse slot 3, which a lane is still reading, so it waits.
        m_changed.wait(lock, [this] { return m_failure.error != 0 || m_produced - slowestDone() < m_buffers.size(); });
        if (m_failure.error != 0)
            return nullptr;
        PageBuffer& buffer = m_buffers[m_produced % m_buffers.size()];
        // With room for the zero after the chunk's bytes.
        if (!buffer)
            buffer = pageAlignedBuffer(m_bufferSize + 1);
        if (!buffer) {
            fail({ENOMEM, {}});
            return nullptr;
        }
        m_filling = buffer.get();
    }
    room = m_bufferSize - m_fill;
    return m_filling + m_fill;
}

void ByteRing::fill(std::size_t size) {
    m_fill += size;
    // A full buffer is published at once; a partial one waits for more bytes or endFile().
    if (m_fill == m_bufferSize)
        publish(false);
}

bool ByteRing::put(const char* data, std::size_t size, bool fromSource) {
    // Bytes not from the source advance m_sourceStart before they are copied, and each chunk
    // records its value.
    if (!fromSource)
        m_sourceStart += static_cast<std::int64_t>(size);
    while (size > 0) {
        std::size_t free = 0;
        char* into = room(free);
        if (!into)
            return false;
        const std::size_t step = std::min(size, free);
        std::memcpy(into, data, step);
        data += step;
        size -= step;
        fill(step);
    }
    return true;
}

bool ByteRing::endFile() {
    std::size_t free = 0;
    // room() claims a buffer even when none is being filled, so an empty file, or one ending on a
    // full buffer, still gets a zero-size chunk that ends the file.
    if (!room(free))
        return false;
    publish(true);
    ++m_file;
    m_fileOffset = 0;
    // These counters are reset only after publish() has stored them in the last chunk.
    m_sourceStart = 0;
    return true;
}

void ByteRing::publish(bool endsFile) {
    // The extra byte from room() fits this zero even when the buffer is full.
    m_filling[m_fill] = 0;
    {
        const std::lock_guard lock(m_mutex);
        m_chunks[m_produced % m_buffers.size()] = {m_filling, m_fill, m_file, m_fileOffset, m_sourceStart, endsFile};
        ++m_produced;
    }
    m_changed.notify_all();
    // The offset moves on after being stored, so each chunk carries its own start within the file.
    m_fileOffset += static_cast<std::int64_t>(m_fill);
    m_filling = nullptr;
    m_fill = 0;
}

bool ByteRing::waitUntilPast(std::size_t chunks, std::unique_lock<std::mutex>& lock) {
    m_changed.wait(lock, [&] { return m_failure.error != 0 || slowestDone() >= chunks; });
    return m_failure.error == 0;
}

LaneFailure ByteRing::settle() {
    std::unique_lock lock(m_mutex);
    // Waits until every lane has handled every published chunk. Bytes still in an unpublished
    // buffer are not included.
    waitUntilPast(m_produced, lock);
    return m_failure;
}

LaneFailure ByteRing::finish() {
    std::unique_lock lock(m_mutex);
    m_finishing = true;
    m_changed.notify_all();
    // m_finishing lets the lanes leave once they have caught up. A lane that quits on a failure
    // never counts as finished, hence the failure test.
    m_changed.wait(lock, [this] { return m_failure.error != 0 || m_finishedLanes == m_threads.size(); });
    return m_failure;
}

LaneFailure ByteRing::failure() {
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

void ByteRing::run(std::size_t lane) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock,
                       [&] { return m_abandoned || m_failure.error != 0 || m_finishing || m_done[lane] < m_produced; });
        if (m_abandoned || m_failure.error != 0)
            return;
        if (m_done[lane] == m_produced)
            break; // finishing, and every chunk is done
        // The chunk is copied under the lock and the work runs unlocked. Its buffer stays intact
        // because the producer cannot reuse the slot until m_done passes it.
        const LaneChunk chunk = m_chunks[m_done[lane] % m_buffers.size()];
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
        // Counting the chunk as done only after the work frees its slot, when this lane is the
        // slowest.
        ++m_done[lane];
        m_changed.notify_all();
    }
    ++m_finishedLanes;
    m_changed.notify_all();
}
