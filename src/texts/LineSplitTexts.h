#pragma once

#include "engine/operation/Language.h"
#include "engine/split/SplitFile.h"

#include <QString>

// What a split at line ends tells the user; shared by the window and the command-line tool.
enum class LineSplitText {
    OversizeParts,        // %1 the parts, %2 the part size in bytes
    HeaderTooLong,        // the first record of a CSV file is far too long for a header
    SizeBelowFirstRecord, // %1 the part size in bytes
    NoBatchForCsv,        // a CSV set gets no batch file
    NoRecovery,           // the settings ask for recovery files, which need parts of one size
    CsvPartOutsideSet,    // %1 a file given to the join, %2 the checksum file of the CSV set it is not in
};

QString LineSplitTextById(LineSplitText text, Language language);

// The parts of `result` larger than `partSize`, each holding one longer line, named.
QString OversizePartsText(const SplitResult& result, std::int64_t partSize, Language language);
