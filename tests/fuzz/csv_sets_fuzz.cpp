// The checksum file that proves a CSV split's set: its comment tells the header's length that a
// join of the set takes off every part after the first.
#include "FuzzFolder.h"

#include "engine/integrity/CsvSets.h"
#include "engine/naming/CsvPartNames.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void checkSet(const CsvSet& set) {
    fuzzCheck(set.original.fileName == "data.csv", "the set is the original's the checksum file is named after");
    fuzzCheck(!set.parts.empty(), "a set has parts");
    for (std::size_t i = 0; i < set.parts.size(); ++i)
        fuzzCheck(set.parts[i].fileName == csvPartName("data.csv", static_cast<std::int64_t>(i) + 1),
                  "the parts are the original's, in order, without a gap");
    fuzzCheck(set.headerBytes >= 0, "a header's length is not negative");
    // The writer puts the comment after "# "; a set without a header length has none.
    if (set.headerBytes > 0)
        fuzzCheck(csvHeaderBytesIn("# " + csvHeaderComment(set.headerBytes)) == set.headerBytes,
                  "the header's comment reads back as its length");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    makeFuzzFolder("csv-sets-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzFolder() + "/data.csv.sha256";
    writeFuzzFile(path, data, size);
    const CsvSetLookup lookup = csvSetListedIn(path);
    fuzzCheck(lookup.systemError == 0, "a checksum file there is read");
    if (lookup.set)
        checkSet(*lookup.set);
    const std::string firstLine(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 200));
    if (const std::optional<std::int64_t> bytes = csvHeaderBytesIn(firstLine.substr(0, firstLine.find('\n'))))
        fuzzCheck(*bytes >= 0, "a header's length is not negative");
    return 0;
}
