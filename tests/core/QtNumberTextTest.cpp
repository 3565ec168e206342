/*
 * Tests the number helpers on text. wholeNumber accepts only a non-empty run of ASCII digits that
 * fits in a signed 64-bit value, with leading zeros allowed but no sign or blanks, and gives the
 * same answer for std::string_view and QString. IsInt, DecimalValue and GroupDigits are checked on
 * text that goes beyond ASCII.
 */
#include "core/QtNumberText.h"

#include "engine/naming/NumberText.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(QtNumberText, WholeNumbersAreDigitsWithinSixtyFourBits) {
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"0", 0},
        {"00100", 100},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {" 5", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wholeNumber(std::string_view(c.text)), c.value) << c.text;
        EXPECT_EQ(wholeNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

// Digits of other scripts are not decimal digits here, and a character beyond ASCII ends the
// number as any other letter does.
TEST(QtNumberText, OnlyAsciiDigitsCount) {
    const QString fullWidthFive = QStringLiteral("\uFF15");
    const QString arabicThree = QStringLiteral("\u0663");
    for (const QString& digit : {fullWidthFive, arabicThree}) {
        EXPECT_FALSE(IsInt(digit)) << digit.toStdString();
        EXPECT_EQ(DecimalValue(digit), 0) << digit.toStdString();
        EXPECT_EQ(wholeNumber(digit), std::nullopt) << digit.toStdString();
    }
    // DecimalValue skips the leading blank, takes the minus sign and stops at the first non-digit,
    // so " -42µm" gives -42.
    EXPECT_EQ(DecimalValue(u" -42\u00B5m"), -42);
    EXPECT_EQ(wholeNumber(u"12\u00E9"), std::nullopt);
    // IsInt accepts "7é" even though wholeNumber rejects "12é".
    EXPECT_TRUE(IsInt(u"7\u00E9"));
    // A dot goes between each group of three digits counted from the right: 1457664 gives
    // 1.457.664.
    EXPECT_EQ(GroupDigits(u"1457664"), u"1.457.664");
}
