/*
 * Builds and parses the names of CSV split parts, which put the part number before the extension,
 * and the checksum-file comment that carries the repeated header length. Parsing rebuilds the name
 * from the number it read and accepts only an exact match, so each part has a single spelling.
 */
#include "engine/naming/CsvPartNames.h"

#include "engine/naming/NumberText.h"
#include "engine/naming/PartNaming.h"

namespace {

constexpr std::string_view HeaderCommentStart = "# csv-header-bytes: ";

// Where a name's extension starts: its last dot, unless the dot starts a hidden name.
std::size_t extensionStart(const std::string& name) {
    // For example, "data.csv" gives 4 and "archive.tar.gz" gives 11, while ".hidden" and "data"
    // give the name's length.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name.size() : dot;
}

} // namespace

std::string csvPartName(const std::string& sourceName, std::int64_t partNumber) {
    const std::size_t stemEnd = extensionStart(sourceName);
    // The first character of PartExtension's text is dropped before it is joined after the dash.
    return sourceName.substr(0, stemEnd) + '-' + PartExtension(partNumber).substr(1) + sourceName.substr(stemEnd);
}

namespace {

struct CsvPart {
    std::string original;
    std::int64_t number = 0;
};

std::optional<CsvPart> csvPartOf(const std::string& partName) {
    const std::size_t stemEnd = extensionStart(partName);
    // Searching back from the extension takes the stem's last dash: "my-data-003.csv" gives
    // original "my-data.csv" and number text "003". A dash first in the name leaves no stem and is
    // rejected.
    const std::size_t dash = partName.rfind('-', stemEnd);
    if (dash == std::string::npos || dash == 0 || dash >= stemEnd)
        return std::nullopt;
    const std::string original = partName.substr(0, dash) + partName.substr(stemEnd);
    const std::optional<std::int64_t> number = wholeNumber(partName.substr(dash + 1, stemEnd - dash - 1));
    // Only the name the split gives that number is one: "-01" or "-0001" is not.
    if (!number || *number < 1 || csvPartName(original, *number) != partName)
        return std::nullopt;
    return CsvPart{original, *number};
}

} // namespace

std::optional<std::string> csvOriginalNameOf(const std::string& partName) {
    const std::optional<CsvPart> part = csvPartOf(partName);
    return part ? std::optional<std::string>(part->original) : std::nullopt;
}

std::optional<std::int64_t> csvPartNumberOf(const std::string& partName, const std::string& sourceName) {
    const std::optional<CsvPart> part = csvPartOf(partName);
    return part && part->original == sourceName ? std::optional<std::int64_t>(part->number) : std::nullopt;
}

std::string csvHeaderComment(std::int64_t headerBytes) {
    // The first two characters, "# ", are dropped here, while csvHeaderBytesIn expects the whole
    // line including them and rejects a count below 1.
    return std::string(HeaderCommentStart.substr(2)) + std::to_string(headerBytes);
}

std::optional<std::int64_t> csvHeaderBytesIn(const std::string& commentLine) {
    if (!commentLine.starts_with(HeaderCommentStart))
        return std::nullopt;
    const std::optional<std::int64_t> bytes = wholeNumber(commentLine.substr(HeaderCommentStart.size()));
    if (!bytes || *bytes < 1)
        return std::nullopt;
    return bytes;
}
