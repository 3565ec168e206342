#pragma once

#include "settings/SplitSettings.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

// The delimiter the header of a CSV text shows beyond doubt: of comma, semicolon and tab, the only
// one found outside quotes in the first record. Nothing when none or several are found, or when the
// first record does not end within `start` and `start` is not the whole text (`whole`); the user's
// own choice then stands.
std::optional<CsvDelimiter> DetectedCsvDelimiter(QByteArrayView start, bool whole);

// The same for the file at `path`, from its first bytes; nothing when it cannot be read.
std::optional<CsvDelimiter> DetectedCsvDelimiterOfFile(const QString& path);
