// The first bytes of a user's CSV file, from which the window takes the delimiter of its header.
#include "FuzzCheck.h"

#include "settings/CsvDelimiterDetection.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The header's first record outside quotes: what the detection may look at.
std::string firstRecordOutsideQuotes(std::string_view text) {
    std::string outside;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    bool quoted = false;
    for (const char byte : text) {
        if (byte == '"')
            quoted = !quoted;
        else if (!quoted && (byte == '\n' || byte == '\r'))
            break;
        else if (!quoted)
            outside += byte;
    }
    return outside;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string record = firstRecordOutsideQuotes(text);
    for (const bool whole : {false, true}) {
        const std::optional<CsvDelimiter> found = DetectedCsvDelimiter(QByteArrayView(data, size), whole);
        if (!found)
            continue;
        const char delimiter = DelimiterCharacter(*found);
        fuzzCheck(record.find(delimiter) != std::string::npos, "the delimiter found is in the header's record");
        for (const char other : {',', ';', '\t'})
            fuzzCheck(other == delimiter || record.find(other) == std::string::npos,
                      "no other delimiter is in the header's record");
    }
    return 0;
}
