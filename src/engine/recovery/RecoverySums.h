#pragma once

#include "engine/io/Buffers.h"
#include "engine/io/ByteRing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The recovery slices of a set while they are summed up: the first bytes of every slice in
// memory, as many as the budget allows, the rest in the slice's place in its unfinished volume
// file, read, added to and written back chunk by chunk.
class RecoverySums {
public:
    // Where a slice's bytes go in its volume.
    struct Home {
        int fd = -1;
        std::int64_t offset = 0;
        std::string path; // for messages
    };

    RecoverySums(std::vector<Home> homes, std::int64_t sliceSize, std::size_t memoryBudget);
    RecoverySums(const RecoverySums&) = delete;
    RecoverySums& operator=(const RecoverySums&) = delete;

    // The memory and the buffer for the disk: 0 or ENOMEM.
    int allocate();

    // Adds factor x `data` to slice `slice` from `offset` on (`size` even); with `first`, nothing
    // has been summed there yet.
    LaneFailure add(std::size_t slice, std::uint16_t factor, const char* data, std::int64_t offset, std::size_t size,
                    bool first);

    // Writes what is in memory of slice `slice` to its home and shows every byte of the slice,
    // in order, to `take`.
    LaneFailure settle(std::size_t slice, const std::function<void(const char*, std::size_t)>& take);

    // Bytes of every slice kept in memory.
    std::int64_t memorySpan() const { return m_span; }

private:
    char* inMemory(std::size_t slice) const { return m_memory.get() + slice * m_stride; }
    LaneFailure addOnDisk(const Home& home, std::uint16_t factor, const char* data, std::int64_t offset,
                          std::size_t size, bool first);

    std::vector<Home> m_homes;
    std::int64_t m_sliceSize;
    std::int64_t m_span;  // the first bytes of each slice, in memory
    std::size_t m_stride; // from one slice's bytes in memory to the next's
    PageBuffer m_memory;
    PageBuffer m_scratch; // for the bytes on the disk
};
