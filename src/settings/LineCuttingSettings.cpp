/*
 * Fills a LineCutting from the settings: the CSV flag and delimiter always, rowsPerPart (0 when
 * the rows text is no number) only by rows, and partCount only by count.
 */
#include "settings/LineCuttingSettings.h"

LineCutting LineCuttingFor(const SplitSettings& settings) {
    LineCutting cutting;
    cutting.csv = settings.csv;
    cutting.delimiter = DelimiterCharacter(settings.csvDelimiter);
    if (settings.splitMode == SplitMode::ByRows)
        cutting.rowsPerPart = RowsPerPart(settings).value_or(0);
    else if (settings.splitMode == SplitMode::ByCount)
        cutting.partCount = settings.fileCountText.toLongLong();
    return cutting;
}
