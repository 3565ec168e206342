/*
 * Finds the packets of a recovery file by stepping from offset 0 in 4-byte words, looking for the
 * magic and reading through a ChunkSize window that is reloaded from the candidate's offset
 * whenever a header would not fit in it. walk hands each parsed header that fits the rest of the
 * file to the visitor, whose verdict makes the walk jump by the packet's length or step one word.
 * read lets a visitor take body bytes from the window when they lie inside it, else straight from
 * the file.
 */
#include "engine/recovery/PacketScan.h"

#include "engine/io/Buffers.h"
#include "engine/io/PositionedIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

using RecoveryPackets::HeaderSize;
using RecoveryPackets::PacketHeader;

PacketScan::PacketScan(int fd, std::int64_t size)
    : m_fd(fd)
    , m_size(size)
    , m_window(ChunkSize) {}

const char* PacketScan::window(std::int64_t at, std::int64_t& available) {
    const auto wanted = static_cast<std::int64_t>(HeaderSize);
    // Reloading from `at` itself puts the header at the window's start, so after a reload it is
    // cut short only by the file's end.
    if (at < m_windowStart || at + wanted > m_windowStart + m_windowLength) {
        const std::int64_t got = readUpTo(m_fd, m_window.data(), m_window.size(), at);
        if (got < 0)
            return nullptr;
        m_windowStart = at;
        m_windowLength = got;
    }
    // Less than HeaderSize only where the read met the end of the file.
    available = std::min(wanted, m_windowStart + m_windowLength - at);
    return m_window.data() + (at - m_windowStart);
}

int PacketScan::read(std::int64_t at, char* bytes, std::size_t size) {
    if (at >= m_windowStart && at + static_cast<std::int64_t>(size) <= m_windowStart + m_windowLength) {
        std::memcpy(bytes, m_window.data() + (at - m_windowStart), size);
        return 0;
    }
    return readAt(m_fd, bytes, size, at);
}

int PacketScan::walk(const Visitor& visit, const std::function<bool()>& stop, bool& damaged) {
    damaged = false;
    for (std::int64_t at = 0; m_size - at >= static_cast<std::int64_t>(HeaderSize);) {
        // The stop callback is asked at most once per ChunkSize bytes walked, not at every 4-byte
        // step.
        if (at >= m_nextStopCheck) {
            if (stop && stop())
                return ECANCELED;
            m_nextStopCheck = at + static_cast<std::int64_t>(ChunkSize);
        }
        std::int64_t available = 0;
        const char* bytes = window(at, available);
        if (!bytes)
            return errno;
        // m_size promised more bytes than the read could deliver.
        if (available < static_cast<std::int64_t>(HeaderSize))
            return 0; // the file ended early: it is shorter than it said
        if (std::memcmp(bytes, RecoveryPackets::Magic, 8) != 0) {
            // Headers only accept lengths that are multiples of 4 and the walk starts at 0, so
            // every packet start lies on a 4-byte word.
            at += 4;
            continue;
        }
        const std::optional<PacketHeader> header = PacketHeader::read(bytes);
        // The length is unsigned and checked against what is left, so it never wraps nor points back.
        int error = 0;
        // A header that does not parse, or claims more bytes than are left, counts as damaged
        // without reaching the visitor.
        const Verdict verdict = header && header->length <= static_cast<std::uint64_t>(m_size - at)
                                    ? visit(*header, at, error)
                                    : Verdict::Damaged;
        if (verdict == Verdict::End)
            return error;
        if (verdict == Verdict::Damaged) {
            damaged = true;
            at += 4;
        } else {
            // Reached only with a parsed header, whose length is at least HeaderSize, so the walk
            // always moves forward.
            at += static_cast<std::int64_t>(header->length);
        }
    }
    return 0;
}
