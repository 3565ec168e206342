/*
 * Decides, from names alone, which given file may lead to a CSV set, and leaves the proof to the
 * checksum lookup.
 */
#include "app/operations/CsvSetGiven.h"

#include "engine/io/FileHandle.h"
#include "engine/join/CsvSetJoin.h"
#include "engine/naming/CsvPartNames.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr std::string_view ChecksumSuffix = ".sha256";

} // namespace

std::optional<std::string> csvPartAmong(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (csvOriginalNameOf(fileNameOf(path)))
            return path;
    }
    // Example: a lone "dir/data.csv.sha256" yields "dir/" followed by csvPartName("data.csv", 1).
    if (paths.size() == 1 && paths.front().ends_with(ChecksumSuffix)) {
        const std::string original = paths.front().substr(0, paths.front().size() - ChecksumSuffix.size());
        const std::string name = fileNameOf(original);
        // If nothing is left of the file name once the suffix is stripped, no part is given.
        if (!name.empty())
            return original.substr(0, original.size() - name.size()) + csvPartName(name, 1);
    }
    return std::nullopt;
}

bool namedLikeCsvPart(const std::string& path) {
    const std::string name = fileNameOf(path);
    const std::string_view csv = ".csv";
    // The name must end in ".csv" in any letter case and be longer than that, so a name of just
    // ".csv" fails.
    const bool csvExtension =
        name.size() > csv.size() &&
        std::equal(csv.begin(), csv.end(), name.end() - static_cast<std::ptrdiff_t>(csv.size()),
                   [](char wanted, char given) { return wanted == std::tolower(static_cast<unsigned char>(given)); });
    return csvExtension && csvOriginalNameOf(name).has_value();
}

bool mayStandForCsvSet(const std::string& path) {
    if (namedLikeCsvPart(path))
        return true;
    // A lone checksum file counts only when csvSetOf finds a set through its part 1.
    const std::optional<std::string> part = csvPartAmong({path});
    return part && csvSetOf(*part).set.has_value();
}
