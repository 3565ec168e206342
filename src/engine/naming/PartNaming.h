#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ".001" ... ".999", then ".1000" and on.
std::string PartExtension(std::int64_t partNumber);

// The text from its last "." to the end, dot included; the whole text when it has no dot.
std::string LastDotSuffix(std::string_view text);

// The number a file name is read as: the characters after the first one of its last-dot suffix
// (LastDotSuffix), when they are all decimal digits: "x.avi.007" gives 7, "x.1000" 1000,
// "a123" 123; "x.txt", "x.1ab" and "x." give none, and so does a run too long for 64 bits.
std::optional<std::int64_t> partNumberReading(std::string_view fileName);

// The highest partNumberReading among the names; 0 when none has one.
std::int64_t HighestPartNumber(const std::vector<std::string>& fileNames);

// The part number a file belongs to: n >= 1 when its last-dot suffix is exactly PartExtension(n)
// (".001", ".010", ".100", ".1000"); ".01", ".0001", ".000" and ".1ab" belong to none.
std::optional<std::int64_t> partNumberOf(std::string_view fileName);
