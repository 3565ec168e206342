/*
 * Turns leaf texts into values and values into result texts. StrToLongDouble substitutes names,
 * normalises decimal symbols to "." and parses the leading number. LongDoubleToStr formats through
 * double and EntferneNullenUndPunkte. Both read the decimal symbol from InitLandDot on each call,
 * so a settings change takes effect at once; modl is the remainder the "m" operator uses.
 */
#include "companions/parser/ExpressionNumbers.h"

#include "companions/parser/ExpressionError.h"
#include "companions/parser/NumberPrefix.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Each name is tested on the text as the previous substitution left it. The constants carry
// exactly these digits, whatever the precision of the value type.
QString leafValueText(const QString& text, const ExpressionSettings& settings, QChar decimalSymbol) {
    // Because each test looks at what the previous one left, a variable whose value text is itself
    // a later name resolves on: with x set to "pi", "x" becomes "pi" and then "3" + symbol +
    // "1415927".
    QString current = text;
    auto is = [&current](const char* name) { return current.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("x"))
        current = settings.x;
    if (is("a"))
        current = settings.a;
    if (is("b"))
        current = settings.b;
    if (is("c"))
        current = settings.c;
    if (is("d"))
        current = settings.d;
    if (is("pi"))
        current = QLatin1Char('3') + decimalSymbol + QStringLiteral("1415927");
    if (is("e"))
        current = QLatin1Char('2') + decimalSymbol + QStringLiteral("7182818");
    return current;
}

} // namespace

long double StrToLongDouble(const QString& text, const ExpressionSettings& settings) {
    const QChar decimalSymbol = InitLandDot(settings.overwriteDecimalSymbol);
    QString converted = leafValueText(text, settings, decimalSymbol);
    // With a decimal symbol of ",", both tests turn a "," into "."; any other character stays for
    // ReadNumberPrefix to stop at.
    for (QChar& c : converted) {
        if (settings.convertAllColonsAndDots && c == QLatin1Char(','))
            c = QLatin1Char('.');
        if (c == decimalSymbol)
            c = QLatin1Char('.');
    }

    const NumberPrefix prefix = ReadNumberPrefix(converted, QLatin1Char('.'));
    if (prefix.number.empty())
        return 0;
    // For an error other than out of range, value keeps this 0.
    long double value = 0;
    const auto [end, error] = std::from_chars(prefix.number.data(), prefix.number.data() + prefix.number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is an error the user must see.
        if (prefix.negativeExponent)
            return 0;
        throw ExpressionError(converted + QStringLiteral(" kann nicht in eine Zahl umgewandelt werden! (STD)"));
    }
    return prefix.negative ? -value : value;
}

// Only a run of zeros after the last decimal symbol is cut: "2.500" gives "2.5", "3.000" gives
// "3." and then "3", ".5" gives "0.5", while "100" has no symbol and keeps its zeros.
QString EntferneNullenUndPunkte(const QString& text, QChar decimalSymbol) {
    QString result = text;
    bool afterSymbol = false;
    qsizetype zeroRunStart = -1;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (result[i] == decimalSymbol) {
            afterSymbol = true;
            zeroRunStart = -1;
        } else if (afterSymbol && result[i] == QLatin1Char('0')) {
            if (zeroRunStart < 0)
                zeroRunStart = i;
        } else {
            zeroRunStart = -1;
        }
    }
    if (zeroRunStart >= 0)
        result.truncate(zeroRunStart);
    if (result.endsWith(decimalSymbol))
        result.chop(1);
    if (result.startsWith(decimalSymbol))
        result.prepend(QLatin1Char('0'));
    return result;
}

QString LongDoubleToStr(long double value, const ExpressionSettings& settings) {
    const QChar decimalSymbol = InitLandDot(settings.overwriteDecimalSymbol);
    const int precision = std::clamp(settings.precision, 0, 100);
    // The value is formatted as a double, so only double's digits reach the text, whatever the
    // precision asked for.
    const double rounded = double(value);
    // The largest finite double has 309 digits before the point, so 400 characters plus the
    // decimals hold any fixed-form result.
    std::string fixed(400 + precision, '\0');
    const auto result = std::to_chars(fixed.data(), fixed.data() + fixed.size(), std::fabs(rounded),
                                      std::chars_format::fixed, precision);
    fixed.resize(result.ptr - fixed.data());

    QString text = QString::fromLatin1(fixed);
    // The "." of to_chars becomes the symbol in use before the trimming, which looks only for that
    // symbol.
    text.replace(QLatin1Char('.'), decimalSymbol);
    text = EntferneNullenUndPunkte(text, decimalSymbol);
    // A value that rounds to zero shows as "0", never "-0".
    const bool nonZero =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c > QLatin1Char('0') && c <= QLatin1Char('9'); });
    // The sign is added by hand because fabs removed it: -0.0000001 at precision 8 gives
    // "0.0000001" and then "-0.0000001", at precision 2 it trims to "0" and stays unsigned; an
    // infinity has no digits yet keeps its "-".
    if (std::signbit(rounded) && (nonZero || !std::isfinite(rounded)))
        text.prepend(QLatin1Char('-'));
    return text;
}

long double modl(long double a, long double b) {
    if (b == 0)
        return 0;
    const long double quotient = std::trunc(a / b);
    // When a/b overflows or is NaN, there is no usable quotient and a is returned unchanged.
    if (!std::isfinite(quotient))
        return a;
    // Quotients within 32 bits keep a - b*q, so 1 mod 0.1 stays 0; beyond that the product
    // loses the remainder, and fmodl gives it exactly.
    if (std::fabs(quotient) < 2147483648.0L)
        return a - b * quotient;
    return std::fmod(a, b);
}
