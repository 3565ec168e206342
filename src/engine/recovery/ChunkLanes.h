#pragma once

#include "engine/io/Buffers.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A chunk of one file's bytes, as a lane sees it.
struct LaneChunk {
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t file = 0;    // which file, counted from 0
    std::int64_t offset = 0; // where the chunk starts in that file
    bool endsFile = false;   // the file's last chunk (its size may be 0)
};

// Why a lane stopped: 0, or the errno and the file it concerns.
struct LaneFailure {
    int error = 0;
    std::string path;
};

// Hands chunks of bytes from one producer to a few threads ("lanes"), each of which sees every
// chunk in order, so that work on the same bytes runs on every core while the producer goes on.
// The chunks live in a ring of page-aligned buffers; a buffer is reused once every lane is past
// it, so a slow lane holds the producer back and memory stays at the ring. The first failure of a
// lane ends every lane.
class ChunkLanes {
public:
    using Lane = std::function<LaneFailure(const LaneChunk&)>;

    // Each buffer has room for `bufferSize` bytes and a few more, for a lane's padding.
    ChunkLanes(std::size_t bufferSize, std::size_t bufferCount, std::vector<Lane> lanes);
    ~ChunkLanes(); // ends the lanes, also when not every chunk is done
    ChunkLanes(const ChunkLanes&) = delete;
    ChunkLanes& operator=(const ChunkLanes&) = delete;

    // The buffer of the next chunk; waits while every buffer is in use. nullptr when a lane
    // failed or memory ran out: failure() says which.
    char* nextBuffer();
    // The chunk in the buffer of the last nextBuffer().
    void publish(std::size_t size, std::size_t file, std::int64_t offset, bool endsFile);
    // Waits until every lane is done with every chunk: the first failure, or none.
    LaneFailure finish();
    LaneFailure failure();

private:
    void run(std::size_t lane);
    std::size_t slowestDone() const; // needs m_mutex
    void fail(LaneFailure failure);  // needs m_mutex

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
};
