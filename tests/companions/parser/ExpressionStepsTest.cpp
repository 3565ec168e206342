/*
 * Checks the expression parser's text steps one by one, then the number helpers they lean on. Raw
 * text is cleaned first: spaces, outer parentheses, function names turned into short codes, and
 * minus chains. SplitLowest then cuts the text at its weakest operator, and IsZahl decides which
 * pieces are leaves. FloatToGeneralText and the ExpressionNumbers functions turn texts into long
 * double values and back, and modl gives the remainder used for "mod". Each table pairs an input
 * with the exact text or value expected, and streams the input into the failure message.
 */
#include "companions/parser/ExpressionNumbers.h"
#include "companions/parser/ExpressionSplit.h"
#include "companions/parser/ExpressionText.h"
#include "companions/parser/ExpressionTree.h"
#include "companions/parser/GeneralFloatText.h"

#include <gtest/gtest.h>

namespace {

const QChar dot = QLatin1Char('.');

TEST(ExpressionText, CleanUpSteps) {
    EXPECT_EQ(EntferneLeerzeichen(QStringLiteral(" 7 mod\t3 ")), QStringLiteral("7mod\t3"));

    // EntferneKlammern removes one pair of parentheses only when it encloses the whole text.
    // "((x+1))" loses one layer, "(a)+(b)" keeps both because they are two groups, and an
    // unmatched "(x" is left as it is.
    const std::pair<const char*, const char*> parentheses[] = {
        {"((x+1))", "(x+1)"}, {"(x+1)", "x+1"}, {"(a)+(b)", "(a)+(b)"}, {"(a)*b", "(a)*b"}, {"a*(b)", "a*(b)"},
        {"(x", "(x"},         {"()", ""},
    };
    for (const auto& [text, expected] : parentheses)
        EXPECT_EQ(EntferneKlammern(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;

    // Function names in any letter case become a letter code followed by "#", and "mod" becomes
    // "m". The next line shows that in "sinh" only the "sin" part is replaced.
    EXPECT_EQ(WandleSinCosTanUm(QStringLiteral("SIN(x)+Cos(x)*tan(x)-ln(x)/lg(x)^abs(x)mod3"), false, dot),
              QStringLiteral("s#(x)+c#(x)*t#(x)-n#(x)/g#(x)^r#(x)m3"));
    EXPECT_EQ(WandleSinCosTanUm(QStringLiteral("sinh(x)"), false, dot), QStringLiteral("s#h(x)"));
    // With false, the symbol argument does not touch the text; with true, the dot is turned into
    // the given symbol, as the next line shows.
    EXPECT_EQ(WandleSinCosTanUm(QStringLiteral("1.5*2,5"), false, dot), QStringLiteral("1.5*2,5"));
    EXPECT_EQ(WandleSinCosTanUm(QStringLiteral("1.5*2,5"), true, QLatin1Char(',')), QStringLiteral("1,5*2,5"));

    // Assiotiativitaet flips each + and - after the first minus, except inside parentheses, so the
    // tail can later be cut off as one subtrahend: a-b-c+d equals a-(b+c-d). Chains of / are not
    // rewritten.
    EXPECT_EQ(Assiotiativitaet(QStringLiteral("a-b-c+d")), QStringLiteral("a-b+c-d"));
    EXPECT_EQ(Assiotiativitaet(QStringLiteral("a+b-(c-d)+e")), QStringLiteral("a+b-(c-d)-e"));
    EXPECT_EQ(Assiotiativitaet(QStringLiteral("a/b/c")), QStringLiteral("a/b/c"));
}

TEST(ExpressionText, SplitLowestFindsTheWeakestOperator) {
    struct SplitCase {
        const char* text;
        const char* before;
        const char* op;
        const char* after;
    };
    // SplitLowest cuts outside parentheses at the lowest precedence. For + and - it cuts at the
    // first minus if there is one, so a-b-c+d gives a and b+c-d, that is a-(b+c-d); otherwise it
    // cuts at the last plus. * and / cut at the last one, and ^ at the first, so 2^3^2 is 2^(3^2).
    // The "#" of a function code binds tighter than ^, a leading minus leaves before empty, and a
    // lone leaf gives three empty parts.
    const SplitCase cases[] = {
        {"2+3*4", "2", "+", "3*4"},       {"a+b+c", "a+b", "+", "c"},
        {"a-b-c+d", "a", "-", "b+c-d"},   {"a+b-c", "a+b", "-", "c"},
        {"a*b/c*d", "a*b/c", "*", "d"},   {"a/b/c", "a/b", "/", "c"},
        {"2^3^2", "2", "^", "3^2"},       {"a^b*c", "a^b", "*", "c"},
        {"s#x^2", "s#x", "^", "2"},       {"(2+3)*4", "2+3", "*", "4"},
        {"s#(x)", "s", "#", "x"},         {"-x^2", "", "-", "x^2"},
        {"((a+b))*c", "(a+b)", "*", "c"}, {"x", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        const ExpressionSplit split = SplitLowest(QString::fromLatin1(c.text));
        EXPECT_EQ(split.before, QString::fromLatin1(c.before)) << c.text;
        EXPECT_EQ(split.op, QString::fromLatin1(c.op)) << c.text;
        EXPECT_EQ(split.after, QString::fromLatin1(c.after)) << c.text;
    }
}

TEST(ExpressionText, LeavesAreCodesNamesAndNumbersInShortestForm) {
    // Numbers count only in the form FloatToGeneralText writes, as the next test shows. "2.50",
    // "007", ".5", "1E3" and a 16-digit integer are refused because the writer gives "2.5", "7",
    // "0.5", "1000" and an E form; "1E20" and "1E-5" are that form. A lower-case exponent, a "+"
    // sign, a space and 1E5000, beyond long double's range, fail too.
    const std::pair<const char*, bool> cases[] = {
        {"s", true},
        {"r", true},
        {"S", false},
        {"x", true},
        {"X", true},
        {"PI", true},
        {"e", true},
        {"y", false},
        {"2.5", true},
        {"-3", true},
        {"0", true},
        {"2.50", false},
        {"007", false},
        {".5", false},
        {"1E3", false},
        {"1E20", true},
        {"1e20", false},
        {"0.0001", true},
        {"1E-5", true},
        {"+3", false},
        {"2,5", false},
        {"", false},
        {"1E5000", false},
        {" 1", false},
        {"1.5E-7", true},
        {"123456789012345", true},
        {"1234567890123456", false},
    };
    for (const auto& [text, leaf] : cases)
        EXPECT_EQ(IsZahl(QString::fromLatin1(text), dot), leaf) << text;
    // A comma counts as the decimal point only when it is the symbol passed in.
    EXPECT_TRUE(IsZahl(QStringLiteral("2,5"), QLatin1Char(',')));
}

// The writer keeps 15 significant digits and uses an E form below 1E-4 and from 1E15 upward.
// Rounding can carry into that range: 999999999999999.9 becomes 1E15, and 123456789012345678
// rounds its fifteenth digit up to ...346.
TEST(ExpressionText, GeneralFormatOfFifteenDigits) {
    const std::pair<long double, const char*> cases[] = {
        {100, "100"},
        {2.5L, "2.5"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {1.5e-7L, "1.5E-7"},
        {1e15L, "1E15"},
        {1e14L, "100000000000000"},
        {-0.25L, "-0.25"},
        {1.0L / 3, "0.333333333333333"},
        {123456789012345678.0L, "1.23456789012346E17"},
        {999999999999999.9L, "1E15"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToGeneralText(value, dot), QString::fromLatin1(text)) << text;
}

TEST(ExpressionNumbers, ResultTextsAndTheirCleanUp) {
    // Trailing zeros after the point and a dot left at the end are dropped, and a leading dot gets
    // a 0 in front. The text with two dots, "2.5.0", ends as "2.5".
    const std::pair<const char*, const char*> texts[] = {
        {"100.000", "100"},   {"0.50", "0.5"}, {".5", "0.5"},  {"10.", "10"},
        {"1.0203", "1.0203"}, {"100", "100"},  {"0.000", "0"}, {"2.5.0", "2.5"},
    };
    for (const auto& [text, expected] : texts)
        EXPECT_EQ(EntferneNullenUndPunkte(QString::fromLatin1(text), dot), QString::fromLatin1(expected)) << text;

    ExpressionSettings settings;
    // The overwritten symbol replaces the system separator in the output, and precision 0 leaves
    // no decimals, so 2.5 is written as "2".
    settings.overwriteDecimalSymbol = QStringLiteral(",");
    EXPECT_EQ(LongDoubleToStr(1234.5L, settings), QStringLiteral("1234,5"));
    settings.precision = 0;
    EXPECT_EQ(LongDoubleToStr(2.5L, settings), QStringLiteral("2"));
    EXPECT_EQ(LongDoubleToStr(-7, settings), QStringLiteral("-7"));
}

TEST(ExpressionNumbers, LeafTexts) {
    ExpressionSettings settings;
    settings.overwriteDecimalSymbol = QStringLiteral(",");
    settings.x = QStringLiteral("2,5");
    settings.a = QStringLiteral("x"); // a value is not looked up again
    // Names are looked up in settings: x and X read "2,5" with the comma in use as 2.5, while a
    // holds the name "x" and gives 0, not x's value. Trailing characters that are no number are
    // ignored, so "12abc" is 12 and "1E" is 1. A text with no number gives 0, and so does
    // "1E-5000", which is too small to hold. pi and e compare exactly with these eight-decimal
    // values, which is why "pi*2" in the parser tests gives 6.2831854, not 6.2831853.
    const std::pair<const char*, long double> cases[] = {
        {"x", 2.5L}, {"X", 2.5L},    {"a", 0},      {"pi", 3.1415927L}, {"e", 2.7182818L}, {"-3", -3},
        {"", 0},     {"1,5E2", 150}, {"12abc", 12}, {"1E", 1},          {"abc", 0},        {"1E-5000", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(StrToLongDouble(QString::fromLatin1(text), settings), value) << text;
}

TEST(ExpressionNumbers, RemainderOfTruncatingDivision) {
    // The remainder keeps the dividend's sign, as with truncating division: -7 mod 3 is -1 and 7
    // mod -3 is 1, and a zero divisor gives 0. The large cases check that the remainder stays
    // exact: 5e15 mod 7 is 5e15 minus 7*714285714285714 = 4999999999999998, that is 2.
    const std::tuple<long double, long double, long double> cases[] = {
        {7, 3, 1},       {-7, 3, -1},        {7, -3, 1},
        {7.5L, 2, 1.5L}, {10, 0, 0},         {1e10L, 3, 1},
        {-1e10L, 3, -1}, {1e18L + 7, 10, 7}, {5e15L, 7, 5e15L - 7 * 714285714285714.0L},
    };
    for (const auto& [a, b, expected] : cases)
        EXPECT_EQ(modl(a, b), expected) << double(a) << " mod " << double(b);
}

} // namespace
