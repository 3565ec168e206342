/*
 * Reads part numbers from file names and writes part extensions. partNumberReading takes whatever
 * digits follow the last dot, while partNumberOf accepts only the exact form PartExtension writes.
 * Both parse through digitRunValue, which refuses non-digits and values past the 64-bit range.
 */
#include "engine/naming/PartNaming.h"

#include <algorithm>
#include <limits>

std::string PartExtension(std::int64_t partNumber) {
    std::string digits = std::to_string(partNumber);
    // The number is padded to three digits: 7 gives ".007" and 1000 gives ".1000"; a negative
    // number gets no padding.
    if (partNumber >= 0 && digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return "." + digits;
}

std::string LastDotSuffix(std::string_view text) {
    const std::size_t dot = text.rfind('.');
    return std::string(dot == std::string_view::npos ? text : text.substr(dot));
}

namespace {

// The value of a text made only of decimal digits; std::nullopt for anything else or too large.
std::optional<std::int64_t> digitRunValue(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // The bound is checked before multiplying, so a run too long for 64 bits gives nothing
        // instead of overflowing.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<std::int64_t> partNumberReading(std::string_view fileName) {
    const std::string suffix = LastDotSuffix(fileName);
    if (suffix.empty())
        return std::nullopt;
    // substr(1) drops the dot, or the first character when there is no dot; the suffix is empty
    // only for an empty name.
    return digitRunValue(std::string_view(suffix).substr(1));
}

std::int64_t HighestPartNumber(const std::vector<std::string>& fileNames) {
    std::int64_t highest = 0;
    for (const std::string& name : fileNames)
        highest = std::max(highest, partNumberReading(name).value_or(0));
    return highest;
}

std::optional<std::int64_t> partNumberOf(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = fileName.substr(dot + 1);
    const std::optional<std::int64_t> number = digitRunValue(digits);
    // Only the number as the split writes it: three digits at least, no further leading zero.
    const bool asWritten = digits.size() <= 3 ? digits.size() == 3 : digits.front() != '0';
    if (!number || *number < 1 || !asWritten)
        return std::nullopt;
    return number;
}
