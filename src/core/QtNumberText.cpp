#include "core/QtNumberText.h"

#include "engine/naming/NumberText.h"

// UTF-8 keeps every ASCII character as it is and gives any other one bytes that are no digit,
// sign or blank, so the plain helpers read it the same way.

bool IsInt(QStringView text) {
    return IsInt(text.toString().toStdString());
}

std::int64_t DecimalValue(QStringView text) {
    return DecimalValue(text.toString().toStdString());
}

std::optional<std::int64_t> wholeNumber(QStringView text) {
    return wholeNumber(text.toString().toStdString());
}

QString GroupDigits(QStringView decimalText) {
    return QString::fromStdString(GroupDigits(decimalText.toString().toStdString()));
}
