#pragma once

#include <cstdint>

// A split whose parts end where lines (or CSV records) end.
struct LineCutting {
    // Records follow RFC 4180 and the first, the header, starts every part; the parts are named
    // NAME-001.EXT, NAME-002.EXT, ...
    bool csv = false;
    char delimiter = ','; // of a CSV source: a quote opens a field only after one
    // More than 0: that many lines (records) per part; otherwise partCount, or else the request's
    // partSize as the most a part holds.
    std::int64_t rowsPerPart = 0;
    // More than 0: that many parts (fewer when the lines are fewer), as even as whole lines allow;
    // needs a source of known size.
    std::int64_t partCount = 0;
};
