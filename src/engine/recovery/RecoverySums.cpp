/*
 * Keeps the recovery slices' partial sums split at one span: bytes below it accumulate in a
 * zeroed, page-aligned block of memory, and bytes from it on are read, added to and written back
 * at the slice's home through a scratch chunk. allocate() must succeed before add(), and settle()
 * follows once a slice is fully summed.
 */
#include "engine/recovery/RecoverySums.h"

#include "engine/io/Buffers.h"
#include "engine/io/PositionedIo.h"
#include "engine/recovery/Gf16.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

std::size_t wholePages(std::size_t size) {
    return (size + PageAlignment - 1) / PageAlignment * PageAlignment;
}

// Memory spans are whole pages, so that a chunk's bytes and their sums keep the same alignment
// for the vector code on both sides of a span's end.
std::int64_t spanFor(std::int64_t sliceSize, std::size_t slices, std::size_t budget) {
    if (slices == 0)
        return 0;
    // Each slice gets an equal share of the budget, rounded down to whole pages and capped at the
    // slice size: a 64 MiB budget over 100 slices with 4 KiB pages gives 671088, then 163 pages,
    // 667648 bytes. A share under one page gives 0, and everything goes to the disk.
    const std::size_t share = budget / slices / PageAlignment * PageAlignment;
    return std::min<std::int64_t>(sliceSize, static_cast<std::int64_t>(share));
}

} // namespace

RecoverySums::RecoverySums(std::vector<Home> homes, std::int64_t sliceSize, std::size_t memoryBudget)
    : m_homes(std::move(homes))
    , m_sliceSize(sliceSize)
    , m_span(spanFor(sliceSize, m_homes.size(), memoryBudget))
    , m_stride(wholePages(static_cast<std::size_t>(m_span))) {}

int RecoverySums::allocate() {
    if (m_stride > 0) {
        const std::size_t size = m_stride * m_homes.size();
        m_memory = pageAlignedBuffer(size);
        if (!m_memory)
            return ENOMEM;
        // A slice longer than its first file (rounded up to whole words) ends in zeros.
        std::memset(m_memory.get(), 0, size);
    }
    if (m_span < m_sliceSize) {
        m_scratch = pageAlignedBuffer(ChunkSize);
        if (!m_scratch)
            return ENOMEM;
    }
    return 0;
}

LaneFailure RecoverySums::add(std::size_t slice, std::uint16_t factor, const char* data, std::int64_t offset,
                              std::size_t size, bool first) {
    const std::int64_t end = offset + static_cast<std::int64_t>(size);
    // A chunk that straddles the span is split: with a 64 KiB span, 8 KiB at 60 KiB adds 4 KiB in
    // memory and 4 KiB on the disk at 64 KiB.
    if (offset < m_span) {
        const std::size_t inside = static_cast<std::size_t>(std::min(end, m_span) - offset);
        Gf16::multiplyRegion(factor, data, inMemory(slice) + offset, inside, true);
        data += inside;
        size -= inside;
        offset += static_cast<std::int64_t>(inside);
    }
    if (size == 0)
        return {};
    return addOnDisk(m_homes[slice], factor, data, offset, size, first);
}

LaneFailure RecoverySums::addOnDisk(const Home& home, std::uint16_t factor, const char* data, std::int64_t offset,
                                    std::size_t size, bool first) {
    while (size > 0) {
        const std::size_t step = std::min(size, ChunkSize);
        const std::int64_t at = home.offset + offset;
        // On a slice's first pass the disk holds nothing summed yet, so the read is skipped and
        // the product is written over the scratch rather than added to it.
        if (!first) {
            if (const int error = readAt(home.fd, m_scratch.get(), step, at); error != 0)
                return {error, home.path};
        }
        Gf16::multiplyRegion(factor, data, m_scratch.get(), step, !first);
        if (const int error = writeAt(home.fd, m_scratch.get(), step, at); error != 0)
            return {error, home.path};
        data += step;
        size -= step;
        offset += static_cast<std::int64_t>(step);
    }
    return {};
}

LaneFailure RecoverySums::settle(std::size_t slice, const std::function<void(const char*, std::size_t)>& take) {
    const Home& home = m_homes[slice];
    // take sees the memory part first and then the disk part chunk by chunk, so it gets the
    // slice's bytes in order.
    if (m_span > 0) {
        take(inMemory(slice), static_cast<std::size_t>(m_span));
        if (const int error = writeAt(home.fd, inMemory(slice), static_cast<std::size_t>(m_span), home.offset);
            error != 0)
            return {error, home.path};
    }
    for (std::int64_t done = m_span; done < m_sliceSize;) {
        const std::size_t step = static_cast<std::size_t>(std::min<std::int64_t>(m_sliceSize - done, ChunkSize));
        if (const int error = readAt(home.fd, m_scratch.get(), step, home.offset + done); error != 0)
            return {error, home.path};
        take(m_scratch.get(), step);
        done += static_cast<std::int64_t>(step);
    }
    return {};
}
