#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// How the engine holds bytes in memory: the chunk that every loop reads, copies and hashes at a
// time, buffers on the page grid, and the budgets that bound what one operation holds at once.

// The chunk: smaller ones cost more calls per byte, larger ones outgrow the processor's cache
// between the copy and the hash. CPU seconds of all threads for a split with checksums and a
// verified join of 1 GiB on tmpfs (least of five runs each, builds that differ only here, on a
// shared two-core machine, December 2026): 64 KiB 1.34 and 1.29; 256 KiB 1.27 and 1.23;
// 1 MiB 1.23 and 1.23; 4 MiB 1.28 and 1.25. A ring of eight such buffers holds 8 MiB.
inline constexpr std::size_t ChunkSize = std::size_t{1} << 20;

// A buffer off the page grid makes every copy to and from the page cache markedly slower, and
// aligned_alloc takes only whole pages of it.
inline constexpr std::size_t PageAlignment = 4096;

struct FreeBuffer {
    void operator()(char* buffer) const { std::free(buffer); }
};
using PageBuffer = std::unique_ptr<char, FreeBuffer>;

// At least `size` bytes on the page grid (whole pages, one at least); empty when memory ran out.
PageBuffer pageAlignedBuffer(std::size_t size);

// A repair's read, sum and output buffers together; its chunk shrinks as more recovery slices are
// used, so a repair stays within the 32 MiB a split is held to (bench/run.sh).
inline constexpr std::int64_t RepairBufferBudget = std::int64_t{32} << 20;

// The recovery sums a split keeps in memory: parts up to 48 MiB are summed without touching the
// volumes again; beyond it the rest is summed in the volumes on the disk, so memory stays bounded
// whatever the part size (100 MiB parts with one recovery part: 81 MiB resident at the peak).
inline constexpr std::size_t RecoverySumsBudget = std::size_t{48} << 20;

// The header row of a CSV set, which the split holds while it writes every part and the join
// reads back: longer than this is no header, most likely a quote that never closes.
inline constexpr std::size_t LargestCsvHeader = std::size_t{16} << 20;
