#include "engine/split/RecordScanner.h"

#include <cstring>

namespace {

// The first `byte` in data[from, size), or `size` when there is none.
std::size_t nextOf(const char* data, std::size_t from, std::size_t size, char byte) {
    const void* found = std::memchr(data + from, byte, size - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
}

} // namespace

RecordScanner::RecordScanner(Syntax syntax, char delimiter)
    : m_syntax(syntax)
    , m_delimiter(delimiter) {}

RecordScanner::Scan RecordScanner::scan(const char* data, std::size_t size, std::int64_t maxEnds) {
    Scan result;
    std::size_t at = 0;
    // Searches are remembered while they lie ahead: a piece with many lines and no quote is
    // searched for quotes once.
    std::size_t nextQuote = 0;
    std::size_t nextBreak = 0;
    bool quoteKnown = false;
    bool breakKnown = false;
    const auto recordEnds = [&](std::size_t after) {
        ++result.ends;
        result.lastEnd = after;
        at = after;
        m_state = State::Outside;
    };
    while (at < size && result.ends < maxEnds) {
        if (m_syntax == Syntax::Lines) {
            const std::size_t lineBreak = nextOf(data, at, size, '\n');
            if (lineBreak == size) {
                at = size;
                break;
            }
            recordEnds(lineBreak + 1);
            continue;
        }
        if (m_state == State::Quoted) {
            const std::size_t quote = nextOf(data, at, size, '"');
            at = quote == size ? size : quote + 1;
            if (quote != size)
                m_state = State::AfterQuote;
            quoteKnown = false;
            continue;
        }
        if (m_state == State::AfterQuote) {
            const char byte = data[at];
            if (byte == '\n') {
                recordEnds(at + 1);
                continue;
            }
            // A doubled quote stands for one and the field goes on; anything else follows the field.
            m_state = byte == '"' ? State::Quoted : State::Outside;
            ++at;
            continue;
        }
        if (!quoteKnown || nextQuote < at) {
            nextQuote = nextOf(data, at, size, '"');
            quoteKnown = true;
        }
        if (!breakKnown || nextBreak < at) {
            nextBreak = nextOf(data, at, size, '\n');
            breakKnown = true;
        }
        if (nextBreak < nextQuote) {
            recordEnds(nextBreak + 1);
            continue;
        }
        if (nextQuote == size) {
            at = size;
            break;
        }
        // A quote opens a quoted field only as the field's first byte; elsewhere it is text.
        const char before = nextQuote > 0 ? data[nextQuote - 1] : m_previous;
        if (before == m_delimiter || before == '\n')
            m_state = State::Quoted;
        at = nextQuote + 1;
    }
    result.looked = at;
    if (at > 0)
        m_previous = data[at - 1];
    return result;
}

std::optional<std::size_t> RecordScanner::lastEnd(const char* data, std::size_t size) {
    if (size == 0)
        return std::nullopt;
    if (m_syntax == Syntax::Lines) {
        m_previous = data[size - 1];
        const void* found = ::memrchr(data, '\n', size);
        if (!found)
            return std::nullopt;
        return static_cast<std::size_t>(static_cast<const char*>(found) - data) + 1;
    }
    const Scan found = scan(data, size, NoLimit);
    if (found.ends == 0)
        return std::nullopt;
    return found.lastEnd;
}
