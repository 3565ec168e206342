#pragma once

#include "engine/operation/Language.h"
#include "engine/rejoin/RejoinBatch.h"

#include <vector>

struct SplitSettings;

// What the rejoin batch file is written with: the two delete options of the settings and the
// program's batch texts around the maker's web and mail addresses, in the given language.
// Shared by the window and the command-line tool, so both write the same file.
RejoinBatchOptions RejoinBatchOptionsFor(const SplitSettings& settings, Language language);

// The texts of the batch file in each of the program's languages: those an earlier split may
// have written it with.
std::vector<RejoinBatchTexts> RejoinBatchTextsOfEveryLanguage();
