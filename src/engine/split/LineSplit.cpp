/*
 * Copies a source into parts whose boundaries fall at line or CSV record ends, with a fixed number
 * of records per part, a planned number of parts, or a size limit per part. prepare must run
 * first: it allocates the chunk buffer, puts back a byte already read, reads a CSV header, and
 * then either checks that the first record can fit or scans the source ahead with pread to plan
 * the cuts. writeParts then streams the source through the buffer, where m_length bytes wait,
 * m_scanned of them already searched for record ends, while m_sourceOffset counts those already
 * passed on; consume keeps these three in step. A part is opened only when it gets its first
 * bytes, and each part starts with the header.
 */
#include "engine/split/LineSplit.h"

#include "engine/io/Buffers.h"
#include "engine/operation/OperationErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// k / n of `total`, without overflowing for any 64-bit total.
std::int64_t shareOf(std::int64_t total, std::int64_t k, std::int64_t n) {
    // Example: with total 10 and n 3, k 1 gives 3*1 + 1*1/3 = 3, k 2 gives 6 + 2/3 = 6, and k 3
    // gives 9 + 3/3 = 10, so the last share is the whole total.
    return total / n * k + total % n * k / n;
}

} // namespace

LineSplit::LineSplit(const LineCutting& cutting, std::int64_t partSize, const FileHandle& source, OperationHost& host)
    : m_cutting(cutting)
    , m_partSize(partSize)
    , m_source(source)
    , m_host(host)
    , m_scanner(cutting.csv ? RecordScanner::Syntax::Csv : RecordScanner::Syntax::Lines, cutting.delimiter) {}

LineSplit::~LineSplit() = default;

bool LineSplit::prepare(std::optional<char> firstByte, std::optional<std::int64_t> sourceSize, SplitResult& result) {
    m_buffer = pageAlignedBuffer(ChunkSize);
    if (!m_buffer) {
        failReading(result, m_source.path(), ENOMEM);
        return false;
    }
    // A byte the caller already read is put back as the buffer's first byte and counted as read.
    if (firstByte) {
        m_buffer.get()[0] = *firstByte;
        m_length = 1;
        m_readBeforeCopy = 1;
    }
    if (m_cutting.csv && !readHeader(result))
        return false;
    const bool bySize = m_cutting.rowsPerPart <= 0 && m_cutting.partCount <= 0;
    if (bySize && !checkRoomForFirstRecord(result))
        return false;
    // Even cuts need the source's size to place their targets; without it the request is refused.
    if (m_cutting.rowsPerPart <= 0 && m_cutting.partCount > 0) {
        if (!sourceSize) {
            refuseRequest(result);
            return false;
        }
        return planEvenCuts(*sourceSize, result);
    }
    return true;
}

// Appends one read's bytes after the m_length already held. The buffer must have room, since a
// zero-length read would be taken as the end. An interrupted read is retried unless a stop was
// requested, in which case the result is Stopped.
bool LineSplit::fill(SplitResult& result) {
    for (;;) {
        const ssize_t got = ::read(m_source.fd(), m_buffer.get() + m_length, ChunkSize - m_length);
        if (got < 0 && errno == EINTR && !m_host.stopRequested())
            continue;
        if (got < 0) {
            if (errno == EINTR)
                result.outcome = OperationOutcome::Stopped;
            else
                failReading(result, m_source.path(), errno);
            return false;
        }
        // As in every copy, the read that finds the end counts one byte.
        const std::int64_t counted = got == 0 ? 1 : got;
        // Until writeParts installs a writer, counts collect in m_readBeforeCopy and are reported
        // once copying starts.
        if (m_writer)
            m_host.byteCounter().fetch_add(counted, std::memory_order_relaxed);
        else
            m_readBeforeCopy += counted;
        m_reachedEnd = got == 0;
        m_length += static_cast<std::size_t>(got);
        if (m_host.stopRequested()) {
            result.outcome = OperationOutcome::Stopped;
            return false;
        }
        return true;
    }
}

// Drops the first size bytes; m_scanned shrinks with them, never below zero, so it still points at
// the same unsearched byte, and m_sourceOffset advances by size.
void LineSplit::consume(std::size_t size) {
    std::memmove(m_buffer.get(), m_buffer.get() + size, m_length - size);
    m_length -= size;
    m_scanned -= std::min(m_scanned, size);
    m_sourceOffset += static_cast<std::int64_t>(size);
}

// The first record is moved whole into m_header and consumed, so the copy after it sees only
// records; a source with no record end becomes the header entirely.
bool LineSplit::readHeader(SplitResult& result) {
    for (;;) {
        if (m_length > 0) {
            const RecordScanner::Scan scan = m_scanner.scan(m_buffer.get(), m_length, 1);
            m_header.append(m_buffer.get(), scan.looked);
            consume(scan.looked);
            if (scan.ends == 1)
                return true;
        }
        // Only an unfinished header is measured; a complete one has already returned above,
        // whatever its length.
        if (m_header.size() > LargestCsvHeader) {
            refuseRequest(result);
            result.lineRefusal = LineSplitRefusal::HeaderTooLong;
            return false;
        }
        if (m_reachedEnd)
            return true;
        if (!fill(result))
            return false;
    }
}

// Uses a copy of the scanner so that m_scanner keeps its state for the copy.
bool LineSplit::checkRoomForFirstRecord(SplitResult& result) {
    const std::int64_t header = headerBytes();
    // A copy of the scanner looks ahead, so that the copy itself scans these bytes again.
    RecordScanner ahead = m_scanner;
    std::size_t looked = 0;
    std::int64_t firstRecord = 0;
    for (;;) {
        const RecordScanner::Scan scan = ahead.scan(m_buffer.get() + looked, m_length - looked, 1);
        if (scan.ends == 1) {
            firstRecord = static_cast<std::int64_t>(looked + scan.lastEnd);
            break;
        }
        looked = m_length;
        // Beyond a full buffer the record's length is not known; it is at least that long.
        if (m_reachedEnd || m_length == ChunkSize) {
            firstRecord = static_cast<std::int64_t>(m_length);
            break;
        }
        if (!fill(result))
            return false;
    }
    // For CSV, a part must hold the header plus the first record, counted as at least one byte.
    // For example, a header of 20, a first record of 30 and a partSize of 40 give 50 > 40, which
    // is refused. For plain lines, only a partSize below 1 is too small.
    const bool tooSmall = m_cutting.csv ? header + std::max<std::int64_t>(firstRecord, 1) > m_partSize : m_partSize < 1;
    // With no record at all (firstRecord 0), the request is refused only when the header is at
    // least partSize.
    if (tooSmall && (firstRecord > 0 || header >= m_partSize)) {
        refuseRequest(result);
        result.lineRefusal = LineSplitRefusal::SizeBelowFirstRecord;
        return false;
    }
    return true;
}

bool LineSplit::planEvenCuts(std::int64_t sourceSize, SplitResult& result) {
    const off_t start = ::lseek(m_source.fd(), 0, SEEK_CUR);
    if (start < 0) {
        failReading(result, m_source.path(), errno);
        return false;
    }
    // The bytes already taken (a pushed back byte, the header) lie before the descriptor's offset.
    const std::int64_t base = static_cast<std::int64_t>(start) - m_sourceOffset - static_cast<std::int64_t>(m_length);
    const std::int64_t total = sourceSize;
    const std::int64_t count = m_cutting.partCount;
    RecordScanner scanner = m_scanner;
    std::int64_t part = 1;
    // Target k is the k-th even share of the total; the cut for part k is the record end nearest
    // it.
    std::int64_t target = shareOf(total, part, count);
    std::int64_t lastBefore = -1; // the last line end at or before the target
    std::int64_t previousCut = m_sourceOffset;
    // Keeps cuts strictly increasing and below total, so no part is empty and the source's final
    // end never becomes a cut.
    const auto cutAt = [&](std::int64_t end) {
        if (end > previousCut && end < total) {
            m_cuts.push_back(end);
            previousCut = end;
        }
    };
    const PageBuffer buffer = pageAlignedBuffer(ChunkSize);
    if (!buffer) {
        failReading(result, m_source.path(), ENOMEM);
        return false;
    }
    // Scanning starts after the header, so the header's end is never taken for a cut.
    std::int64_t position = m_sourceOffset;
    while (part < count && position < total) {
        const ssize_t got = ::pread(m_source.fd(), buffer.get(), ChunkSize, base + position);
        if (got < 0 && errno == EINTR && !m_host.stopRequested())
            continue;
        if (got <= 0) {
            if (got < 0 && errno != EINTR)
                failReading(result, m_source.path(), errno);
            else if (got < 0)
                result.outcome = OperationOutcome::Stopped;
            else
                break; // shorter than it was: the copy takes what there is
            return false;
        }
        std::size_t at = 0;
        while (part < count) {
            const RecordScanner::Scan scan = scanner.scan(buffer.get() + at, static_cast<std::size_t>(got) - at, 1);
            if (scan.ends == 0)
                break;
            at += scan.lastEnd;
            const std::int64_t end = position + static_cast<std::int64_t>(at);
            // Past the target: the nearer of the ends on either side of it is the cut.
            while (part < count && end > target) {
                const bool before = lastBefore > previousCut && target - lastBefore <= end - target;
                cutAt(before ? lastBefore : end);
                target = shareOf(total, ++part, count);
            }
            lastBefore = end;
        }
        position += got;
        if (m_host.stopRequested()) {
            result.outcome = OperationOutcome::Stopped;
            return false;
        }
    }
    // Targets still open when the source ends take the last record end seen, if it lies past the
    // previous cut.
    if (part < count && lastBefore > previousCut)
        cutAt(lastBefore);
    return true;
}

// Parts are numbered from 1 through the caller's naming function; the byte count starts at the
// header's length, so the size limit includes the header.
bool LineSplit::openPart(SplitResult& result) {
    ++m_partNumber;
    const std::string name = m_partName(m_partNumber);
    if (!m_writer->create(m_folder + name, result))
        return false;
    result.partNames.push_back(name);
    m_host.currentFile(name);
    m_partOpen = true;
    m_partRecords = 0;
    m_partBytes = headerBytes();
    // The first part's header is the source's own first bytes; the later parts' are repeats.
    return m_header.empty() || m_writer->write(m_header.data(), m_header.size(), m_partNumber == 1, result);
}

bool LineSplit::endPart(SplitResult& result) {
    if (!m_partOpen)
        return true;
    m_partOpen = false;
    m_partRecords = 0;
    if (!m_writer->close(result))
        return false;
    // Only the size mode reports oversize parts, which come from a single record longer than
    // partSize placed in a part of its own.
    if (m_cutting.rowsPerPart <= 0 && m_cutting.partCount <= 0 && m_partBytes > m_partSize)
        result.oversizeParts.push_back(result.partNames.back());
    return true;
}

// Writes and consumes the buffer's first size bytes, opening a part first when none is open, so a
// part is created only when it has bytes to hold.
bool LineSplit::emit(std::size_t size, SplitResult& result) {
    if (size == 0)
        return true;
    if (!m_partOpen && !openPart(result))
        return false;
    if (!m_writer->write(m_buffer.get(), size, true, result))
        return false;
    m_partBytes += static_cast<std::int64_t>(size);
    consume(size);
    return true;
}

// Must follow a successful prepare; the bytes read during prepare are added to the byte counter
// here, once.
bool LineSplit::writeParts(PartWriter& writer, const std::string& folder,
                           const std::function<std::string(std::int64_t)>& partName, SplitResult& result) {
    m_writer = &writer;
    m_folder = folder;
    m_partName = partName;
    m_host.byteCounter().fetch_add(m_readBeforeCopy, std::memory_order_relaxed);
    bool done = false;
    if (m_cutting.rowsPerPart > 0)
        done = byRows(result);
    else if (m_cutting.partCount > 0)
        done = atPlannedCuts(result);
    else
        done = bySize(result);
    if (!done)
        return false;
    // A source without a record (empty, or a header alone) still makes one part.
    if (m_partNumber == 0 && !openPart(result))
        return false;
    return endPart(result);
}

bool LineSplit::bySize(SplitResult& result) {
    for (;;) {
        // m_scanned reaches m_length only when the room covered the whole buffer, which is why the
        // last bytes fit at the end of the source.
        if (m_scanned == m_length) {
            if (m_reachedEnd)
                return emit(m_length, result); // a last line without a line break; it fits
            if (m_length == ChunkSize) {
                // A line as long as the buffer: its end is not known, so it starts a part of its
                // own, where it stays whatever its length.
                if (m_partRecords > 0 && !endPart(result))
                    return false;
                if (!emit(m_length, result))
                    return false;
            }
            if (!fill(result))
                return false;
            continue;
        }
        // Room is what the open part can still take, or a fresh part's size less the header.
        const std::int64_t room = m_partOpen ? m_partSize - m_partBytes : m_partSize - headerBytes();
        const std::size_t limit =
            static_cast<std::size_t>(std::clamp<std::int64_t>(room, 0, static_cast<std::int64_t>(m_length)));
        // Example: partSize 100, a part holding 70, records ending at buffer offsets 20 and 45.
        // The room is 30 and the last end within it is 20, so 20 bytes go out, and m_scanned
        // becomes 30-20=10 after consume. On the next pass the room is 10, nothing new is
        // searched, and the part ends.
        if (m_scanned < limit) {
            const std::size_t from = m_scanned;
            const std::optional<std::size_t> end = m_scanner.lastEnd(m_buffer.get() + from, limit - from);
            m_scanned = limit;
            if (end) {
                if (!emit(from + *end, result))
                    return false;
                ++m_partRecords;
            }
            continue;
        }
        // The line at the buffer's start does not fit into what is left of this part.
        if (m_partRecords > 0) {
            if (!endPart(result))
                return false;
            continue;
        }
        // A record longer than a whole part goes into a part by itself.
        if (!longLine(result))
            return false;
    }
}

// Streams one record of unknown length into the current part a buffer at a time until its end,
// then closes the part.
bool LineSplit::longLine(SplitResult& result) {
    for (;;) {
        if (m_scanned < m_length) {
            const std::size_t from = m_scanned;
            const RecordScanner::Scan scan = m_scanner.scan(m_buffer.get() + from, m_length - from, 1);
            m_scanned = from + scan.looked;
            if (scan.ends == 1) {
                if (!emit(from + scan.lastEnd, result))
                    return false;
                ++m_partRecords;
                return endPart(result);
            }
            if (!emit(m_length, result))
                return false;
        }
        if (m_reachedEnd)
            return endPart(result);
        if (!fill(result))
            return false;
    }
}

// Fills until bytes are held; Ended is returned only when the source has ended with the buffer
// empty.
LineSplit::Input LineSplit::awaitBytes(SplitResult& result) {
    while (m_length == 0) {
        if (m_reachedEnd)
            return Input::Ended;
        if (!fill(result))
            return Input::Failed;
    }
    return Input::Ready;
}

// Scans for at most the rows the part still needs, emits everything looked at, and ends the part
// at the count; a last, shorter part is closed by writeParts.
bool LineSplit::byRows(SplitResult& result) {
    for (;;) {
        if (const Input input = awaitBytes(result); input != Input::Ready)
            return input == Input::Ended;
        if (!m_partOpen && !openPart(result))
            return false;
        const RecordScanner::Scan scan =
            m_scanner.scan(m_buffer.get(), m_length, m_cutting.rowsPerPart - m_partRecords);
        m_scanned = scan.looked;
        m_partRecords += scan.ends;
        if (!emit(scan.looked, result))
            return false;
        if (m_partRecords == m_cutting.rowsPerPart && !endPart(result))
            return false;
    }
}

// Emits up to the next cut, which is measured in the same offsets as m_sourceOffset, and ends the
// part exactly there; after the last cut, the rest goes to the final part.
bool LineSplit::atPlannedCuts(SplitResult& result) {
    for (;;) {
        if (const Input input = awaitBytes(result); input != Input::Ready)
            return input == Input::Ended;
        std::size_t size = m_length;
        if (m_nextCut < m_cuts.size())
            size = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(size), m_cuts[m_nextCut] - m_sourceOffset));
        m_scanned = size;
        if (!emit(size, result))
            return false;
        if (m_nextCut < m_cuts.size() && m_sourceOffset == m_cuts[m_nextCut]) {
            ++m_nextCut;
            if (!endPart(result))
                return false;
        }
    }
}
