#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

// Where records end in a stream of bytes that arrives in pieces: a line ends just after its line
// break (LF; a CR before it stays with its line); a CSV record ends at a line break outside quotes,
// a field being quoted when its first byte is a double quote (a doubled quote inside stands for
// one). The scanner keeps its state from one piece to the next.
class RecordScanner {
public:
    enum class Syntax { Lines, Csv };
    static constexpr std::int64_t NoLimit = std::numeric_limits<std::int64_t>::max();

    explicit RecordScanner(Syntax syntax, char delimiter = ',');

    struct Scan {
        std::size_t looked = 0;  // bytes looked at: up to the limit's last record end, else all
        std::int64_t ends = 0;   // record ends found
        std::size_t lastEnd = 0; // offset just after the last end found; 0 when none
    };
    // Looks at `data` from its start, stopping just after the `maxEnds`-th record end.
    Scan scan(const char* data, std::size_t size, std::int64_t maxEnds);

    // Looks at all of `data` and tells the offset just after its last record end, if any.
    std::optional<std::size_t> lastEnd(const char* data, std::size_t size);

private:
    enum class State { Outside, Quoted, AfterQuote };

    // The CSV scan of scan(); returns the bytes looked at.
    std::size_t scanCsv(const char* data, std::size_t size, std::int64_t maxEnds, Scan& result);
    // The byte after a quote that ended a quoted stretch; returns the offset after it.
    std::size_t afterQuote(const char* data, std::size_t at, Scan& result);

    Syntax m_syntax;
    char m_delimiter;
    State m_state = State::Outside;
    char m_previous = '\n'; // the byte before the next piece: the stream starts a record
};
