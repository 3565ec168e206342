#pragma once

#include "engine/integrity/ChecksumFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A CSV split's set: parts that each start with the header, which the original holds once.
struct CsvSet {
    std::string folder;               // with a "/" at its end
    std::vector<ChecksumEntry> parts; // NAME-001.EXT, NAME-002.EXT, ... in order, with their digests
    ChecksumEntry original;           // NAME.EXT
    std::int64_t headerBytes = 0;     // the header's length at the start of every part
    std::string checksumPath;
};

struct CsvSetLookup {
    int systemError = 0;      // the checksum file could not be read
    std::string checksumPath; // the checksum file looked for; empty for a name no CSV split gives
    std::optional<CsvSet> set;
};

// The CSV set the file at `path` belongs to, proven by the checksum file beside it, never by the
// name alone: NAME.EXT.sha256 for NAME-003.EXT lists the parts NAME-001.EXT, NAME-002.EXT, ...
// without a gap, then NAME.EXT, and its comment tells the header's length. Nothing when no such
// file says so; systemError when a checksum file there could not be read.
[[nodiscard]] CsvSetLookup csvSetOf(const std::string& path);

// The checksum file that would list the CSV split's part at `path`, found without a look at the
// folder ("dir/data.csv.sha256" for "dir/data-003.csv"); nothing for a name no CSV split gives.
std::optional<std::string> csvChecksumPathFor(const std::string& path);

// The CSV set the checksum file at `checksumPath` (NAME.EXT.sha256) describes, as above; nothing
// when it describes none.
[[nodiscard]] CsvSetLookup csvSetListedIn(const std::string& checksumPath);

// The set's parts as paths, in order.
std::vector<std::string> csvPartPaths(const CsvSet& set);
