#pragma once

#include <optional>
#include <string>
#include <vector>

// The part a CSV set would be found by among the files given to a join: the first file named like
// a CSV part, or part 1 of the original a lone checksum file stands for. A name proves nothing;
// csvSetOf then asks the checksum file.
std::optional<std::string> csvPartAmong(const std::vector<std::string>& paths);

// Whether a list of this one file offers a join: a file named like a CSV part (the join then tells
// whether a checksum file lists it), or a checksum file that lists a CSV set.
bool mayStandForCsvSet(const std::string& path);
