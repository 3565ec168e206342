#pragma once

#include "engine/recovery/RecoveryPackets.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Walks the packets of one recovery file, however damaged: every packet start the file holds,
// each header checked against the file's real size before it moves the walk. A packet passed
// over leaves the walk at the next 4-byte word, so one damaged packet hides no other.
class PacketScan {
public:
    // What the visitor makes of a packet whose header fits in the file.
    enum class Verdict {
        Taken,   // whole: the walk goes on after it
        Skipped, // not wanted, but whole by its length: the walk goes on after it
        Damaged, // the walk looks for the next packet from the next word on
        End,     // the walk ends here with `error`: a failed read, or 0 when the visitor has what it wanted
    };
    using Visitor = std::function<Verdict(const RecoveryPackets::PacketHeader& header, std::int64_t at, int& error)>;

    PacketScan(int fd, std::int64_t size);

    // Calls `visit` for every packet found, in order. 0, the errno of a failed read (or the one
    // the visitor ended with), or ECANCELED when `stop` said so (asked every megabyte walked).
    // `damaged` tells whether any start found was no packet or one the visitor called damaged.
    int walk(const Visitor& visit, const std::function<bool()>& stop, bool& damaged);

    // `size` bytes at `at`, which must lie in the file: 0 or the errno.
    int read(std::int64_t at, char* bytes, std::size_t size);

private:
    // The bytes at `at` (HeaderSize or fewer at the end), read into the window where needed; null
    // on a read error.
    const char* window(std::int64_t at, std::int64_t& available);

    int m_fd;
    std::int64_t m_size;
    std::vector<char> m_window;
    std::int64_t m_windowStart = 0;
    std::int64_t m_windowLength = 0;
    std::int64_t m_nextStopCheck = 0;
};
