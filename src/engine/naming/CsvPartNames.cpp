#include "engine/naming/CsvPartNames.h"

#include "engine/naming/PartNaming.h"

std::string csvPartName(const std::string& sourceName, std::int64_t partNumber) {
    // A leading dot starts a hidden name, not an extension.
    const std::size_t dot = sourceName.rfind('.');
    const std::size_t stemEnd = dot == std::string::npos || dot == 0 ? sourceName.size() : dot;
    return sourceName.substr(0, stemEnd) + '-' + PartExtension(partNumber).substr(1) + sourceName.substr(stemEnd);
}
