#pragma once

#include <cstdint>
#include <string>

// The name of part `partNumber` of a CSV split, which opens by a double click as its source does:
// "data.csv" gives "data-001.csv", "data-002.csv", ... "data-1000.csv"; a name without an
// extension ("data") gives "data-001".
std::string csvPartName(const std::string& sourceName, std::int64_t partNumber);
