#pragma once

#include "engine/io/Buffers.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A chunk of one file's bytes, as a lane sees it. One zero byte follows the chunk's bytes, so
// that a lane working in 16-bit words finds an odd file's padding there.
struct LaneChunk {
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t file = 0;         // which file, counted from 0
    std::int64_t offset = 0;      // where the chunk starts in that file
    std::int64_t sourceStart = 0; // the file's bytes before this offset are not the source's
    bool endsFile = false;        // the file's last chunk (its size may be 0)
};

// Why a lane stopped: 0, or the errno and the file it concerns; `reading` when reading that file
// failed, so that the message says so.
struct LaneFailure {
    int error = 0;
    std::string path;
    bool reading = false;
};

// The bytes of one pass over a run of files (the parts of a split or a join), handed from the
// one thread producing them to a few threads ("lanes"): digests, checksums, recovery sums. Each
// lane sees every chunk in order, so work on the same bytes runs on every core while the
// producer goes on. The producer reads or copies straight into the ring's page-aligned buffers;
// every chunk but a file's last fills its buffer. A buffer is reused once every lane is past it,
// so a slow lane holds the producer back and memory stays at the ring. The first failure of a
// lane ends every lane.
class ByteRing {
public:
    using Lane = std::function<LaneFailure(const LaneChunk&)>;

    static constexpr std::size_t DefaultBufferCount = 8;

    explicit ByteRing(std::vector<Lane> lanes, std::size_t bufferCount = DefaultBufferCount,
                      std::size_t bufferSize = ChunkSize);
    ~ByteRing(); // ends the lanes, also when not every chunk is done
    ByteRing(const ByteRing&) = delete;
    ByteRing& operator=(const ByteRing&) = delete;

    // Where the next bytes of the current file go, with `room` bytes free there (at least one);
    // waits while every buffer is in use. nullptr when a lane failed or memory ran out:
    // failure() says which.
    char* room(std::size_t& room);
    // `size` bytes were put at room(); a full buffer goes to the lanes.
    void fill(std::size_t size);
    // Copies `size` bytes into the ring, for a producer whose bytes are in a buffer of its own.
    // With `fromSource` false they are not the source's (a header repeated at the start of a
    // part); they come before any of the file's own. False when room() failed.
    [[nodiscard]] bool put(const char* data, std::size_t size, bool fromSource = true);
    // The current file has ended (it may have no bytes); the next bytes start the next file.
    // False when room() failed.
    [[nodiscard]] bool endFile();

    // Waits until every lane is past every chunk so far: the first failure, or none.
    LaneFailure settle();
    // As settle(), after which nothing more is produced and the lanes end.
    LaneFailure finish();
    LaneFailure failure();

private:
    void run(std::size_t lane);
    std::size_t slowestDone() const; // needs m_mutex
    void fail(LaneFailure failure);  // needs m_mutex
    void publish(bool endsFile);     // hands the buffer being filled to the lanes
    bool waitUntilPast(std::size_t chunks, std::unique_lock<std::mutex>& lock);

    const std::size_t m_bufferSize;
    std::vector<PageBuffer> m_buffers;
    std::vector<LaneChunk> m_chunks; // by buffer
    std::vector<Lane> m_work;
    std::vector<std::size_t> m_done; // chunks each lane is past
    std::size_t m_produced = 0;
    std::size_t m_finishedLanes = 0;
    bool m_finishing = false;
    bool m_abandoned = false;
    LaneFailure m_failure;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread> m_threads;

    // The producer's own: the buffer being filled and the file it belongs to.
    char* m_filling = nullptr;
    std::size_t m_fill = 0;
    std::size_t m_file = 0;
    std::int64_t m_fileOffset = 0;  // of the buffer's first byte
    std::int64_t m_sourceStart = 0; // bytes of the file that are not the source's
};
