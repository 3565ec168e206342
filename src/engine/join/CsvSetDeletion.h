#pragma once

#include "engine/integrity/CsvSets.h"
#include "engine/io/FileHandle.h"
#include "engine/join/CsvJoinRequest.h"
#include "engine/join/JoinJournal.h"
#include "engine/join/JoinResult.h"

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

// The delete option of a CSV set's join, by the ordinary join's deleter and journal.

// The output, in place and synced, matched the checksum file as a whole and every part matched
// its line: the parts go, each only while it is still the file that was read (`opened`, in the
// set's order). The journal records first that the output is complete, so that a join cut short
// here finishes the deletions when it is repeated.
void deleteJoinedCsvParts(const CsvSet& set, const std::vector<struct stat>& opened, const FileHandle& output,
                          const std::string& outputPath, JoinResult& result);

// A join whose deletions were cut short, repeated: the output stays as it is. With the delete
// option the parts still there go when each matches its line and the output still matches the
// original's; without it they are told as left and the journal stays.
void finishCsvPartDeletion(const CsvSet& set, const JoinJournal& journal, const CsvJoinRequest& request,
                           JoinResult& result);
