#pragma once

#include "engine/rejoin/RejoinBatchTexts.h"

#include <cstdint>
#include <string>
#include <vector>

// Every batch file a split may have written for these parts: both delete options on and off, with
// and without the check of the rebuilt file, in each of the text sets. Empty when a name cannot
// stand in a batch file.
std::vector<std::string> possibleRejoinBatchFiles(const std::vector<std::string>& partNames,
                                                  const std::string& sourceName,
                                                  const std::vector<RejoinBatchTexts>& textSets);

// Every shell script a split may have written for these parts: both delete options on and off,
// with and without recovery files, in each of the program's languages; for a CSV split's parts,
// each after the first starting with `repeatedHeaderBytes` of header.
std::vector<std::string> possibleRejoinScripts(const std::vector<std::string>& partNames, const std::string& sourceName,
                                               std::int64_t repeatedHeaderBytes = 0);
