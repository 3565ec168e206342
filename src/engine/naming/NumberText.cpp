/*
 * Reads and writes decimal number text. DecimalValue parses a leading signed number leniently and
 * saturates, IsInt looks only at the first character, wholeNumber accepts nothing but digits, and
 * GroupDigits inserts a dot between thousands groups.
 */
#include "engine/naming/NumberText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::int64_t DecimalValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate towards the sign's side so INT64_MIN itself is reachable.
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        if (negative) {
            // The check returns before multiplying whenever one more digit would pass the limit,
            // so the arithmetic never overflows and the result saturates instead.
            if (value < (min + digit) / 10)
                return min;
            value = value * 10 - digit;
        } else {
            if (value > (max - digit) / 10)
                return max;
            value = value * 10 + digit;
        }
    }
    return value;
}

bool IsInt(std::string_view text) {
    // Only the first character counts: "12ab" is true, while " 12" and "-1" are false.
    return !text.empty() && isDigit(text.front());
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    std::int64_t value = 0;
    // from_chars reports a value past the 64-bit range as an error, which becomes nothing rather
    // than a clamped number.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

std::string GroupDigits(std::string_view decimalText) {
    std::string grouped;
    grouped.reserve(decimalText.size() + decimalText.size() / 3);
    for (std::size_t i = 0; i < decimalText.size(); ++i) {
        const std::size_t fromRight = decimalText.size() - i;
        // Example: for "1234", i 1 has fromRight 3 and gives "1.234"; the i > 0 test keeps a dot
        // off the front of "123".
        if (i > 0 && fromRight % 3 == 0)
            grouped += '.';
        grouped += decimalText[i];
    }
    return grouped;
}
