/*
 * Finds where records end in data that arrive piece by piece, keeping the quoting state and the
 * last byte looked at from one call to the next. Lines are searched with memchr or memrchr; CSV is
 * scanned 64 bytes at a time, with bit masks of its quotes and line breaks whose set bits are
 * visited from the lowest up. m_state tells whether the last piece ended inside a quoted field or
 * just after a quote inside one, and m_previous holds the byte before the next piece, so that a
 * quote at its offset 0 can be judged as opening a field. scan stops after maxEnds record ends,
 * which lets a caller count rows.
 */
#include "engine/split/RecordScanner.h"

#include <algorithm>
#include <cstring>
#include <emmintrin.h>

namespace {

// The first `byte` in data[from, size), or `size` when there is none.
std::size_t nextOf(const char* data, std::size_t from, std::size_t size, char byte) {
    // When from equals size the length is 0, nothing is found and size is returned.
    const void* found = std::memchr(data + from, byte, size - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
}

// Sets a bit in `quotes` and `breaks` for each double quote and line break of the `length` (at
// most 64) bytes.
void markBytes(const char* data, std::size_t length, std::uint64_t& quotes, std::uint64_t& breaks) {
    // A full block uses four 16-byte SSE2 compares; movemask gives one bit per byte, shifted to
    // bit 16 * lane + i. A shorter tail is tested byte by byte, so nothing past `length` is read.
    if (length == 64) {
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i lineBreak = _mm_set1_epi8('\n');
        for (int lane = 0; lane < 4; ++lane) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * lane));
            quotes |=
                static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quote))))
                << (16 * lane);
            breaks |= static_cast<std::uint64_t>(
                          static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineBreak))))
                      << (16 * lane);
        }
        return;
    }
    for (std::size_t i = 0; i < length; ++i) {
        quotes |= static_cast<std::uint64_t>(data[i] == '"') << i;
        breaks |= static_cast<std::uint64_t>(data[i] == '\n') << i;
    }
}

} // namespace

RecordScanner::RecordScanner(Syntax syntax, char delimiter)
    : m_syntax(syntax)
    , m_delimiter(delimiter) {}

RecordScanner::Scan RecordScanner::scan(const char* data, std::size_t size, std::int64_t maxEnds) {
    Scan result;
    std::size_t at = 0;
    // Every record end leaves the scanner outside quotes.
    const auto recordEnds = [&](std::size_t after) {
        ++result.ends;
        result.lastEnd = after;
        m_state = State::Outside;
    };
    if (m_syntax == Syntax::Lines) {
        while (at < size && result.ends < maxEnds) {
            const std::size_t lineBreak = nextOf(data, at, size, '\n');
            // A piece with no line break left is looked at to its end.
            if (lineBreak == size) {
                at = size;
                break;
            }
            recordEnds(lineBreak + 1);
            at = lineBreak + 1;
        }
    } else {
        at = scanCsv(data, size, maxEnds, result);
    }
    result.looked = at;
    // m_previous becomes the last byte looked at, so a call that goes on from the next byte knows
    // what preceded it.
    if (at > 0)
        m_previous = data[at - 1];
    return result;
}

// Decides a quote met inside a quoted field by the byte after it: a line break ends the record, a
// second quote (a doubled one) stays inside the field, anything else ends the quoted stretch. For
// "a""b" the third quote keeps the field quoted.
std::size_t RecordScanner::afterQuote(const char* data, std::size_t at, Scan& result) {
    const char byte = data[at];
    if (byte == '\n') {
        ++result.ends;
        result.lastEnd = at + 1;
        m_state = State::Outside;
        return at + 1;
    }
    // A doubled quote stands for one and the field goes on; anything else follows the field.
    m_state = byte == '"' ? State::Quoted : State::Outside;
    return at + 1;
}

std::size_t RecordScanner::scanCsv(const char* data, std::size_t size, std::int64_t maxEnds, Scan& result) {
    std::size_t at = 0;
    // A quote that was the last byte of the previous piece is decided first by this piece's byte
    // 0.
    if (m_state == State::AfterQuote && size > 0)
        at = afterQuote(data, 0, result);
    // The quotes and line breaks of 64 bytes at a time, as bits: a record with many quoted fields
    // costs a few instructions per quote, not a search.
    while (at < size && result.ends < maxEnds) {
        const std::size_t blockStart = at;
        const std::size_t length = std::min<std::size_t>(64, size - at);
        std::uint64_t quotes = 0;
        std::uint64_t breaks = 0;
        markBytes(data + blockStart, length, quotes, breaks);
        // next is a bit index within the block; events below it are already handled.
        std::size_t next = 0; // bits below it are done
        for (;;) {
            // Inside quotes only quotes are events, so a line break there never counts as an end.
            std::uint64_t events = m_state == State::Quoted ? quotes : quotes | breaks;
            // A shift by 64 or more is undefined for a 64-bit value, hence the explicit zero;
            // afterQuote can push next to 64 or 65.
            events &= next >= 64 ? 0 : ~std::uint64_t{0} << next;
            if (events == 0) {
                // next can exceed length when afterQuote took the first byte of the following
                // block: a quote at bit 63 followed by its decision byte at bit 64 gives next =
                // 65, and the scan resumes at blockStart + 65.
                at = blockStart + std::max(next, length);
                break;
            }
            const std::size_t bit = static_cast<std::size_t>(__builtin_ctzll(events));
            const std::size_t position = blockStart + bit;
            // A line break reaches here only outside quotes, so it always ends a record.
            if (data[position] == '\n') {
                ++result.ends;
                result.lastEnd = position + 1;
                next = bit + 1;
                if (result.ends == maxEnds) {
                    at = position + 1;
                    break;
                }
                continue;
            }
            if (m_state == State::Quoted) {
                m_state = State::AfterQuote;
                // A quote that is the piece's last byte stays AfterQuote for the next piece to
                // decide.
                if (position + 1 == size) {
                    at = size;
                    break;
                }
                const std::int64_t endsBefore = result.ends;
                next = afterQuote(data, position + 1, result) - blockStart;
                // The limit is met here only when afterQuote itself just ended a record.
                if (result.ends == maxEnds && result.ends != endsBefore) {
                    at = blockStart + next;
                    break;
                }
                continue;
            }
            // A quote opens a quoted field only as the field's first byte; elsewhere it is text.
            const char before = position > 0 ? data[position - 1] : m_previous;
            // A quote after any other byte, as in ab"c, is text and leaves the state Outside.
            if (before == m_delimiter || before == '\n')
                m_state = State::Quoted;
            next = bit + 1;
        }
    }
    return std::min(at, size);
}

// Empty data returns nothing and leaves the scanner's state unchanged.
std::optional<std::size_t> RecordScanner::lastEnd(const char* data, std::size_t size) {
    if (size == 0)
        return std::nullopt;
    if (m_syntax == Syntax::Lines) {
        // Lines keep no quote state, so the last line break is found backwards and only m_previous
        // needs updating.
        m_previous = data[size - 1];
        const void* found = ::memrchr(data, '\n', size);
        if (!found)
            return std::nullopt;
        return static_cast<std::size_t>(static_cast<const char*>(found) - data) + 1;
    }
    // CSV needs the whole scan, since quoting decides which line breaks end records.
    const Scan found = scan(data, size, NoLimit);
    if (found.ends == 0)
        return std::nullopt;
    return found.lastEnd;
}
