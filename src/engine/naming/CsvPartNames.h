#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The name of part `partNumber` of a CSV split, which opens by a double click as its source does:
// "data.csv" gives "data-001.csv", "data-002.csv", ... "data-1000.csv"; a name without an
// extension ("data") gives "data-001".
std::string csvPartName(const std::string& sourceName, std::int64_t partNumber);

// The original's name a CSV part's name stands for ("data.csv" for "data-003.csv"); nothing for
// a name that is not made like one.
std::optional<std::string> csvOriginalNameOf(const std::string& partName);
// The part number of such a name when it stands for `sourceName` ("data.csv", "data-003.csv": 3).
std::optional<std::int64_t> csvPartNumberOf(const std::string& partName, const std::string& sourceName);

// The checksum file's comment that tells a join of a CSV set the length of the header repeated at
// the start of every part after the first, and the length a comment tells (nothing: no such text).
std::string csvHeaderComment(std::int64_t headerBytes);
std::optional<std::int64_t> csvHeaderBytesIn(const std::string& commentLine);
