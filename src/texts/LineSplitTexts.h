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
    CsvPartOutsideSet,    // %1 a file given to the join, %2 the checksum file of the CSV set it is not in
    RowsNotANumber,       // %1 the lines per part the settings hold
    CsvPartWithoutSet,    // %1 a file named like a CSV part, %2 the checksum file that would list it
};

QString LineSplitTextById(LineSplitText text, Language language);

// Why a split at line ends was refused before it wrote anything; empty when it was not.
QString LineRefusalText(const SplitResult& result, std::int64_t partSize, Language language);

// The parts of `result` larger than `partSize`, each holding one longer line, named.
QString OversizePartsText(const SplitResult& result, std::int64_t partSize, Language language);
