/*
 * Scans the start of a text for a number and rewrites it in std::from_chars form. The given
 * decimal symbol becomes ".", the sign is kept apart in negative, and the exponent is written as
 * "e" or "e-".
 */
#include "companions/parser/NumberPrefix.h"

namespace {

bool isDigitAt(const QString& text, qsizetype i) {
    return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
}

bool isSignAt(const QString& text, qsizetype i) {
    return i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'));
}

// Appends the run of ASCII digits at i to out, moves i past it, and returns how many there were.
qsizetype takeDigits(const QString& text, qsizetype& i, std::string& out) {
    const qsizetype start = i;
    for (; isDigitAt(text, i); ++i)
        out += char(text[i].unicode());
    return i - start;
}

} // namespace

NumberPrefix ReadNumberPrefix(const QString& text, QChar decimalSymbol) {
    NumberPrefix prefix;
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (isSignAt(text, i))
        prefix.negative = text[i++] == QLatin1Char('-');
    qsizetype mantissaDigits = takeDigits(text, i, prefix.number);
    if (i < text.size() && text[i] == decimalSymbol) {
        prefix.number += '.';
        ++i;
        mantissaDigits += takeDigits(text, i, prefix.number);
    }
    // A decimal symbol or sign without any mantissa digit gives an empty prefix.
    if (mantissaDigits == 0)
        return {};
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        const qsizetype signAt = i + 1;
        const qsizetype digitsAt = isSignAt(text, signAt) ? signAt + 1 : signAt;
        // An "E" without digits after its optional sign stays outside the number: "2E" reads as 2
        // with end at the "E".
        if (isDigitAt(text, digitsAt)) {
            prefix.negativeExponent = text[signAt] == QLatin1Char('-');
            // A "+" exponent sign is dropped, since from_chars needs none.
            prefix.number += prefix.negativeExponent ? "e-" : "e";
            i = digitsAt;
            takeDigits(text, i, prefix.number);
        }
    }
    prefix.end = i;
    return prefix;
}
