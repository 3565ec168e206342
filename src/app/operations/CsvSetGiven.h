#pragma once

#include <optional>
#include <string>
#include <vector>

// The part a CSV set would be found by among the files given to a join: the first file named like
// a CSV part, or part 1 of the original a lone checksum file stands for. A name proves nothing;
// csvSetOf then asks the checksum file.
std::optional<std::string> csvPartAmong(const std::vector<std::string>& paths);

// Whether the file is named like a part of a CSV split of a .csv file ("data-003.csv"). Other
// names made the same way ("video-001.ts") are common enough to be left to the ordinary join
// unless a checksum file proves them a CSV set.
bool namedLikeCsvPart(const std::string& path);

// Whether a list of this one file offers a join: a file named like a CSV part (the join then tells
// whether a checksum file lists it), or any file a checksum file proves part of a CSV set, or that
// checksum file itself.
bool mayStandForCsvSet(const std::string& path);
