/*
 * Parses the two CRC-32 checksum texts, SFV lists and a file manager's key=value .crc, into
 * ChecksumEntry values. TextLines splits the text into lines, and shared helpers normalise
 * digests, trim blanks and read sizes. Either parser rejects the whole text at the first line it
 * cannot read; it never skips such a line.
 */
#include "engine/integrity/CrcListText.h"

#include "engine/integrity/TextLines.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

namespace {

constexpr std::size_t CrcDigits = 8;

bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// 1 to 8 hex digits as 8 lowercase ones; std::nullopt for anything else.
std::optional<std::string> crcDigest(std::string_view text) {
    if (text.empty() || text.size() > CrcDigits || !std::all_of(text.begin(), text.end(), isHexDigit))
        return std::nullopt;
    // Pads on the left and lowercases: "1A2B" gives "00001a2b", so digests compare as plain
    // strings.
    std::string digest(CrcDigits - text.size(), '0');
    for (const char c : text)
        digest += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return digest;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> sizeValue(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        // Overflow is checked before the multiply. With 922337203685477580 read so far, a digit 8
        // exceeds (max - 8) / 10 and is refused, while a 7 fits and gives the largest int64. No
        // sign is accepted.
        if (c < '0' || c > '9' || value > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10)
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

std::optional<std::vector<ChecksumEntry>> parseSfvText(const std::string& text) {
    std::vector<ChecksumEntry> entries;
    for (const std::string_view line : textLines(text)) {
        // A line is a comment only when ";" is its very first character.
        if (trimmed(line).empty() || line.starts_with(';'))
            continue;
        const std::size_t blank = line.find_last_of(" \t");
        if (blank == std::string_view::npos)
            return std::nullopt;
        const std::string_view digestText = line.substr(blank + 1);
        // The digest comes after the last blank, so the name may hold blanks: "my file.avi
        // 1A2B3C4D" gives "my file.avi".
        const std::string_view name = trimmed(line.substr(0, blank));
        // Unlike a .crc, an SFV digest must have all eight digits.
        std::optional<std::string> digest = digestText.size() == CrcDigits ? crcDigest(digestText) : std::nullopt;
        if (!digest || name.empty() || name.find('\0') != std::string_view::npos)
            return std::nullopt;
        entries.push_back({std::move(*digest), std::string(name)});
    }
    if (entries.empty())
        return std::nullopt;
    return entries;
}

std::optional<CrcFileContent> parseCrcFileText(const std::string& text) {
    std::map<std::string, std::string> values;
    for (const std::string_view line : textLines(text)) {
        if (trimmed(line).empty())
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        std::string key(trimmed(line.substr(0, equals)));
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Keys are trimmed and lowercased. The filename value keeps its surrounding blanks as part
        // of the name, while every other value is trimmed.
        const std::string value(key == "filename" ? line.substr(equals + 1) : trimmed(line.substr(equals + 1)));
        const auto [known, added] = values.emplace(key, value);
        // A repeated key is accepted only with the same value. Unknown keys are stored but never
        // read.
        if (!added && known->second != value)
            return std::nullopt;
    }
    const auto name = values.find("filename");
    const auto crc = values.find("crc32");
    if (name == values.end() || crc == values.end() || !isPlainFileName(name->second))
        return std::nullopt;
    std::optional<std::string> digest = crcDigest(crc->second);
    if (!digest)
        return std::nullopt;
    CrcFileContent content{{std::move(*digest), name->second}, std::nullopt};
    if (const auto size = values.find("size"); size != values.end()) {
        // A size line is optional, but one that is not plain decimal digits rejects the whole
        // file.
        content.size = sizeValue(size->second);
        if (!content.size)
            return std::nullopt;
    }
    return content;
}
