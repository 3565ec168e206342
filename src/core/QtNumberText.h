#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The engine's number helpers (engine/naming/NumberText.h) for texts the window and its settings
// hold; each reads the text exactly as its plain counterpart reads the same characters.

bool IsInt(QStringView text);
std::int64_t DecimalValue(QStringView text);
std::optional<std::int64_t> wholeNumber(QStringView text);
QString GroupDigits(QStringView decimalText);
