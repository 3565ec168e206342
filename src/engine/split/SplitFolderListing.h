#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a split's destination folder holds under the names of a split of `sourceName`, looked at
// once before anything is written.
struct SplitFolderListing {
    struct Part {
        std::string name;
        std::int64_t number = 0;
    };
    std::vector<Part> parts;                // every entry named sourceName + a part extension, by number
    std::vector<Part> csvParts;             // every entry named as a CSV split's part of sourceName, by number
    std::vector<std::string> companions;    // which of sourceName.bat, .sh and .sha256 are there
    std::vector<std::string> recoveryFiles; // sourceName.par2 and sourceName.vol*.par2 there

    bool holds(const std::string& companionName) const;
    // The parts of one naming: a CSV split's, or the ordinary.
    const std::vector<Part>& partsNamed(bool csv) const { return csv ? csvParts : parts; }
};

// Lists `folder` (ending with "/"): 0, or the errno of a failed opendir or readdir, which ends
// the split; a folder that cannot be read is never taken for an empty one.
[[nodiscard]] int listSplitFolder(const std::string& folder, const std::string& sourceName,
                                  SplitFolderListing& listing);

// The names of the companion files a split of `sourceName` may write beside its parts.
std::vector<std::string> companionNamesOf(const std::string& sourceName);
