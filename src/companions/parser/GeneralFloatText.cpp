/*
 * Converts between the text of expression numbers and long double. TextToFloat accepts only a
 * number prefix read by ReadNumberPrefix followed by blanks. FloatToGeneralText rounds to 15
 * significant digits and picks fixed or scientific form. IsLongDouble passes a text through both
 * and accepts it only when the result matches the text exactly.
 */
#include "companions/parser/GeneralFloatText.h"

#include "companions/parser/NumberPrefix.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Significant digits never exceed what a double shows reliably.
constexpr int significantDigits = 15;

} // namespace

std::optional<long double> TextToFloat(const QString& text, QChar decimalSymbol) {
    const NumberPrefix prefix = ReadNumberPrefix(text, decimalSymbol);
    // An empty number means the text held no mantissa digit, as in "", "-" or ".".
    if (prefix.number.empty())
        return std::nullopt;
    // Anything but blanks after the number rejects the whole text, so "2x" is no number.
    for (qsizetype i = prefix.end; i < text.size(); ++i) {
        if (!text[i].isSpace())
            return std::nullopt;
    }
    long double value = 0;
    // The prefix is already in "." form without a sign, so parsing does not depend on the locale;
    // a value out of range reports an error and gives no value.
    const auto [end, error] = std::from_chars(prefix.number.data(), prefix.number.data() + prefix.number.size(), value);
    if (error != std::errc())
        return std::nullopt;
    return prefix.negative ? -value : value;
}

QString FloatToGeneralText(long double value, QChar decimalSymbol) {
    if (value == 0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    char buffer[64];
    // Fourteen decimals after the first digit give the 15 significant digits, e.g. 2.5 becomes
    // "2.50000000000000e+00".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                      significantDigits - 1);
    const std::string scientific(buffer, result.ptr);
    // "d.dddddddddddddde+XX": the digits, then the power of ten of the first one.
    const std::size_t ePos = scientific.find('e');
    // For 2.5 the digits are "250000000000000" with power 0, and stripping trailing zeros leaves
    // "25".
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, ePos - 2);
    const int power = std::stoi(scientific.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Digits before the decimal symbol in fixed notation.
    const int exponent = power + 1;
    QString text = value < 0 ? QStringLiteral("-") : QString();
    // Exponent is power + 1: 1E20 has exponent 21 (scientific), 0.0001 has -3 (fixed "0.0001"),
    // and 1E-5 has -4 (scientific "1E-5").
    if (exponent > significantDigits || exponent < -3) {
        text += QLatin1Char(digits[0]);
        if (digits.size() > 1)
            text += decimalSymbol + QString::fromLatin1(digits.substr(1));
        text += QLatin1Char('E');
        if (power < 0)
            text += QLatin1Char('-');
        text += QString::number(std::abs(power));
    } else if (exponent > 0) {
        // Zeros are padded up to the decimal symbol: 100 has digits "1" and exponent 3, so it
        // becomes "100".
        if (digits.size() < std::size_t(exponent))
            digits.append(std::size_t(exponent) - digits.size(), '0');
        text += QString::fromLatin1(digits.substr(0, exponent));
        if (digits.size() > std::size_t(exponent))
            text += decimalSymbol + QString::fromLatin1(digits.substr(exponent));
    } else {
        // For 0.0001 this gives "0" plus the decimal symbol, three zeros from -exponent, then "1".
        text += QLatin1Char('0') + decimalSymbol + QString(-exponent, QLatin1Char('0')) + QString::fromLatin1(digits);
    }
    return text;
}

bool IsLongDouble(const QString& text, QChar decimalSymbol) {
    const std::optional<long double> value = TextToFloat(text, decimalSymbol);
    // "2.50" reads as 2.5, which prints as "2.5", so it fails the comparison.
    return value && FloatToGeneralText(*value, decimalSymbol) == text;
}
