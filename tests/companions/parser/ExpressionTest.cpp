/*
 * Drives TBParser as a host does: set the decimal symbol, expression, variables and precision,
 * call CreateTree, then Evaluate, then read ergebnisString. CreateTree returns false for text that
 * is no expression and, for refused huge texts, also fills treeError. Evaluate returns the value
 * and throws ExpressionError on math errors, leaving the last result text in place. The tests
 * cover precedence, functions, formatting, variables read anew at each Evaluate, size limits, the
 * cleaned text CreateTree leaves behind, separate parser instances and a locale's decimal comma.
 */
#include "companions/parser/ExpressionError.h"
#include "companions/parser/TBParser.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The message of a result that is no finite number. It is a macro so it can be joined to "error: "
// by literal concatenation.
#define NotFinite "Das Ergebnis ist keine endliche Zahl. / The result is not a finite number."

// What a host sees: the formatted result, "rejected" when no tree was built, or the error text.
QString outcome(const QString& expression, const QString& x = {}, int precision = 8) {
    TBParser parser;
    // A fixed "." keeps literals and results the same whatever the system locale is.
    parser.setOverwriteDecimalSymbol(QStringLiteral("."));
    parser.setExpression(expression);
    parser.setX(x);
    parser.setPrecision(precision);
    if (!parser.CreateTree())
        return QStringLiteral("rejected");
    try {
        parser.Evaluate();
    } catch (const ExpressionError& error) {
        return QStringLiteral("error: ") + error.message();
    }
    return parser.ergebnisString();
}

// An empty x is passed to setX as it is, and the "x+1" case shows it reads as 0.
struct ExpressionCase {
    const char* expression;
    const char* x;
    int precision;
    const char* expected;
};

class ExpressionValues : public testing::TestWithParam<ExpressionCase> {};

TEST_P(ExpressionValues, GiveTheExpectedResultText) {
    const ExpressionCase& c = GetParam();
    EXPECT_EQ(outcome(QString::fromUtf8(c.expression), QString::fromUtf8(c.x), c.precision),
              QString::fromUtf8(c.expected))
        << c.expression << " with x = " << c.x;
}

// In these cases, mod shares the level of * and / and runs left to right: 7mod3*2 is 1*2 = 2, and
// 24/4mod4 is 6 mod 4 = 2. -x^2 with x = 3 is -9 because ^ binds before the sign. Precision rounds
// the text, so 2/3 at 2 is 0.67, and 1/1000 gives 0 with no minus even when negative. 0*ln(0)
// fails although a factor is 0. x*x with x = 1E4931 passes long double's limit near 1.19E4932.
// Literals not in IsZahl's form, like 2.50 or 1E3, are rejected.
INSTANTIATE_TEST_SUITE_P(
    Parser, ExpressionValues,
    testing::Values(
        // Precedence and the left-to-right chains.
        ExpressionCase{"2+3*4", "", 8, "14"}, ExpressionCase{"(2+3)*4", "", 8, "20"},
        ExpressionCase{"-x^2", "3", 8, "-9"}, ExpressionCase{"2^3^2", "", 8, "512"},
        ExpressionCase{"10-4-3", "", 8, "3"}, ExpressionCase{"10-4+3-2", "", 8, "7"},
        ExpressionCase{"16/4/2", "", 8, "2"}, ExpressionCase{"2*3/4*5", "", 8, "7.5"},
        ExpressionCase{"7mod3*2", "", 8, "2"}, ExpressionCase{"24/4mod4", "", 8, "2"},
        ExpressionCase{"2*(-3)", "", 8, "-6"}, ExpressionCase{"2*x", "4", 8, "8"},
        // Functions and names.
        ExpressionCase{"sin x", "0.5", 8, "0.47942554"}, ExpressionCase{"SIN(x)", "0", 8, "0"},
        ExpressionCase{"cos(0)+tan(0)", "", 8, "1"}, ExpressionCase{"lg(1000)", "", 8, "3"},
        ExpressionCase{"abs(0-2.5)", "", 8, "2.5"}, ExpressionCase{"ln(x)", "1", 8, "0"},
        ExpressionCase{"7mod3", "", 8, "1"}, ExpressionCase{"7 mod 3", "", 8, "1"},
        ExpressionCase{"-7mod3", "", 8, "-1"}, ExpressionCase{"7mod(-3)", "", 8, "1"},
        ExpressionCase{"7.5mod2", "", 8, "1.5"}, ExpressionCase{"10 mod 0", "", 8, "0"},
        ExpressionCase{"pi*2", "", 8, "6.2831854"}, ExpressionCase{"E", "", 8, "2.7182818"},
        // Formatting.
        ExpressionCase{"1/3", "", 8, "0.33333333"}, ExpressionCase{"1/3", "", 2, "0.33"},
        ExpressionCase{"2/3", "", 2, "0.67"}, ExpressionCase{"1/1000", "", 2, "0"},
        ExpressionCase{"0-1/1000", "", 2, "0"}, ExpressionCase{"2.5", "", 8, "2.5"},
        ExpressionCase{"100", "", 8, "100"}, ExpressionCase{"0-0.25", "", 8, "-0.25"}, ExpressionCase{"0", "", 8, "0"},
        ExpressionCase{"x+0", "5", 8, "5"}, ExpressionCase{"0-3", "", 8, "-3"},
        ExpressionCase{"1E20", "", 8, "100000000000000000000"},
        // Variable values.
        ExpressionCase{"x+1", "", 8, "1"}, ExpressionCase{"x+1", "12abc", 8, "13"},
        ExpressionCase{"x", "1E5000", 8, "error: 1E5000 kann nicht in eine Zahl umgewandelt werden! (STD)"},
        // Errors while evaluating.
        ExpressionCase{"1/0", "", 8, "error: Division durch 0"},
        ExpressionCase{"ln(0)", "", 8, "error: Log von X mit X <= 0"},
        ExpressionCase{"lg(-1)", "", 8, "error: Log von X mit X <= 0"},
        ExpressionCase{"0*ln(0)", "", 8, "error: Log von X mit X <= 0"},
        ExpressionCase{"(-8)^0.5", "", 8, "error: Kein negativer Ausdruck unter Wurzel erlaubt."},
        // Results beyond the number range.
        ExpressionCase{"x*x", "1E4931", 8, "error: " NotFinite},
        ExpressionCase{"x-x", "1E5000", 8, "error: 1E5000 kann nicht in eine Zahl umgewandelt werden! (STD)"},
        ExpressionCase{
            "x*x-x*x", "1E4931", 8,
            "error: " NotFinite}, // infinity minus infinity ExpressionCase{"0-x*x", "1E4931", 8, "error: " NotFinite},
        // Texts that are no expression.
        ExpressionCase{"", "", 8, "rejected"}, ExpressionCase{"sinh(x)", "", 8, "rejected"},
        ExpressionCase{"2*-3", "", 8, "rejected"}, ExpressionCase{"((x))", "", 8, "rejected"},
        ExpressionCase{"2x", "", 8, "rejected"}, ExpressionCase{"2.50", "", 8, "rejected"},
        ExpressionCase{"007", "", 8, "rejected"}, ExpressionCase{".5", "", 8, "rejected"},
        ExpressionCase{"1E3", "", 8, "rejected"}, ExpressionCase{"(x+1", "", 8, "rejected"},
        ExpressionCase{"x+", "", 8, "rejected"}, ExpressionCase{"y", "", 8, "rejected"}));

// CreateTree refuses texts over 65536 characters or nested over 1000 levels, and puts the reason
// in treeError. Flat chains of 10,000 terms pass, and so do 20,000 abs calls without parentheses
// (60,001 characters). 1,000 parentheses pass, while 1,500 "-(" in 4,501 characters are refused
// for depth. 100,000 terms make 199,999 characters, over the length limit.
TEST(Parser, HugeExpressionsAreEvaluatedOrRefusedWithAnError) {
    const auto repeated = [](const QString& piece, int times) {
        QString text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const QString tooLong = QStringLiteral("too long (over 65536 characters)");
    const QString tooDeep = QStringLiteral("nested too deeply (over 1000 levels)");
    // Alternating signs sum to 0: 1, then 4,999 times -1+1, then a final -1.
    const struct {
        const char* title;
        QString expression;
        const char* value;    // nullptr: refused
        const QString* error; // the refusal's reason
    } cases[] = {
        {"900 terms", u'1' + repeated(QStringLiteral("+1"), 899), "900", nullptr},
        // Flat chains are as deep as they are long in the tree, yet nest nothing.
        {"10,000 terms", u'1' + repeated(QStringLiteral("+1"), 9999), "10000", nullptr},
        {"10,000 factors", u'1' + repeated(QStringLiteral("*1"), 9999), "1", nullptr},
        {"10,000 alternating signs", u'1' + repeated(QStringLiteral("-1+1"), 4999) + QStringLiteral("-1"), "0",
         nullptr},
        {"20,000 functions without parentheses", repeated(QStringLiteral("abs"), 20000) + u'2', "2", nullptr},
        {"1,000 parentheses deep", repeated(QStringLiteral("("), 1000) + u'1' + repeated(QStringLiteral("+1)"), 1000),
         "1001", nullptr},
        {"100,000 terms", u'1' + repeated(QStringLiteral("+1"), 99999), nullptr, &tooLong},
        {"100,000 functions deep",
         repeated(QStringLiteral("abs("), 100000) + u'x' + repeated(QStringLiteral(")"), 100000), nullptr, &tooLong},
        // Short enough, but nested deeper than allowed.
        {"1,500 minus signs deep", repeated(QStringLiteral("-("), 1500) + u'1' + repeated(QStringLiteral(")"), 1500),
         nullptr, &tooDeep},
    };
    // Evaluate runs only on a built tree. For a refused text only the reason is checked, by
    // containment rather than equality.
    for (const auto& c : cases) {
        TBParser parser;
        parser.setOverwriteDecimalSymbol(QStringLiteral("."));
        parser.setExpression(c.expression);
        const bool built = parser.CreateTree();
        EXPECT_EQ(built, c.value != nullptr) << c.title;
        // A tree built when refusal was expected has already failed the check above and is not
        // evaluated.
        if (built && c.value) {
            parser.Evaluate();
            EXPECT_EQ(parser.ergebnisString(), QString::fromLatin1(c.value)) << c.title;
        } else if (c.error) {
            EXPECT_TRUE(parser.treeError().contains(*c.error)) << c.title << ": " << qPrintable(parser.treeError());
        }
    }
    // A text that is simply no expression is no depth problem.
    TBParser parser;
    // The trailing "+" makes CreateTree fail, while treeError stays empty because only size and
    // depth refusals fill it.
    parser.setExpression(QStringLiteral("((((1))))+"));
    EXPECT_FALSE(parser.CreateTree());
    EXPECT_EQ(parser.treeError(), QString());
}

// TBParser writes the cleaned text back into expression(): spaces removed, sin coded as "s#",
// outer parentheses removed and "MOD" turned into "m". BParser keeps the given text in
// expression() and puts the cleaned form, with abs as "r#", in workingExpression().
TEST(Parser, CreateTreeLeavesTheCleanedUpTextInExpression) {
    TBParser parser;
    parser.setExpression(QStringLiteral("sin(x) + 1"));
    EXPECT_TRUE(parser.CreateTree());
    EXPECT_EQ(parser.expression(), QStringLiteral("s#(x)+1"));
    parser.setExpression(QStringLiteral("(7 MOD 3)"));
    EXPECT_TRUE(parser.CreateTree());
    EXPECT_EQ(parser.expression(), QStringLiteral("7m3"));

    BParser engine;
    engine.setExpression(QStringLiteral("abs (x)"));
    EXPECT_TRUE(engine.CreateTree());
    EXPECT_EQ(engine.expression(), QStringLiteral("abs (x)"));
    EXPECT_EQ(engine.workingExpression(), QStringLiteral("r#(x)"));
}

// Two parsers built one after the other keep separate trees, and rebuilding one leaves the other's
// result at 20.
TEST(Parser, EachParserEvaluatesItsOwnTree) {
    TBParser plusOne;
    TBParser timesTen;
    plusOne.setExpression(QStringLiteral("x+1"));
    timesTen.setExpression(QStringLiteral("x*10"));
    ASSERT_TRUE(plusOne.CreateTree());
    ASSERT_TRUE(timesTen.CreateTree());
    plusOne.setX(QStringLiteral("2"));
    timesTen.setX(QStringLiteral("2"));
    EXPECT_EQ(plusOne.Evaluate(), 3);
    EXPECT_EQ(timesTen.Evaluate(), 20);

    // A new tree replaces the old one for that parser only.
    plusOne.setExpression(QStringLiteral("x-1"));
    ASSERT_TRUE(plusOne.CreateTree());
    EXPECT_EQ(plusOne.Evaluate(), 1);
    EXPECT_EQ(timesTen.Evaluate(), 20);
}

// Values set after CreateTree still count, because they are read at each Evaluate. With a=2, b=3,
// c=4, d=0.5 and x=1 the result is 2+3+4-0.5 = 8.5, and x=2 gives 8+6+4-0.5 = 17.5.
TEST(Parser, VariablesAndParametersAreReadAtEveryEvaluation) {
    TBParser parser;
    parser.setOverwriteDecimalSymbol(QStringLiteral("."));
    parser.setExpression(QStringLiteral("a*x^2+b*x+c-d"));
    ASSERT_TRUE(parser.CreateTree());
    parser.setA(QStringLiteral("2"));
    parser.setB(QStringLiteral("3"));
    parser.setC(QStringLiteral("4"));
    parser.setD(QStringLiteral("0.5"));
    parser.setX(QStringLiteral("1"));
    EXPECT_EQ(parser.Evaluate(), 8.5);
    parser.setX(QStringLiteral("2"));
    EXPECT_EQ(parser.Evaluate(), 17.5);
    EXPECT_EQ(parser.ergebnisString(), QStringLiteral("17.5"));
}

TEST(Parser, AFailedEvaluationKeepsThePreviousResultText) {
    TBParser parser;
    parser.setExpression(QStringLiteral("1/x"));
    ASSERT_TRUE(parser.CreateTree());
    parser.setX(QStringLiteral("4"));
    parser.Evaluate();
    parser.setX(QStringLiteral("0"));
    EXPECT_THROW(parser.Evaluate(), ExpressionError);
    // No symbol is overwritten here, so 1/4 is written with the locale's decimal point. The
    // throwing 1/0 leaves that 0.25 text unchanged.
    EXPECT_EQ(parser.ergebnisString(), QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("25"));
}

// Makes German, whose decimal point is a comma, the default QLocale for each test, and restores
// the previous default afterwards so other tests keep their locale.
class DecimalComma : public testing::Test {
protected:
    void SetUp() override {
        // Saving the current default before setDefault is what lets TearDown undo the change.
        m_previous = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// Without an override, both the input "2,5" and the result use the locale's comma; after
// setOverwriteDecimalSymbol(".") both use the dot.
TEST_F(DecimalComma, TheSystemSeparatorOrTheOverwrittenSymbolIsUsed) {
    TBParser parser;
    parser.setExpression(QStringLiteral("x/2"));
    ASSERT_TRUE(parser.CreateTree());
    parser.setX(QStringLiteral("2,5"));
    EXPECT_EQ(parser.Evaluate(), 1.25L);
    EXPECT_EQ(parser.ergebnisString(), QStringLiteral("1,25"));

    parser.setOverwriteDecimalSymbol(QStringLiteral("."));
    parser.setX(QStringLiteral("2.5"));
    EXPECT_EQ(parser.Evaluate(), 1.25L);
    EXPECT_EQ(parser.ergebnisString(), QStringLiteral("1.25"));
}

TEST_F(DecimalComma, LiteralsAreReadWithTheSymbolInUse) {
    TBParser parser;
    parser.setExpression(QStringLiteral("x*1,5"));
    ASSERT_TRUE(parser.CreateTree());
    parser.setX(QStringLiteral("2"));
    // ergebnisString stays empty until the first Evaluate.
    EXPECT_EQ(parser.ergebnisString(), QString());
    EXPECT_EQ(parser.Evaluate(), 3);

    // With "." as the symbol a literal "1,5" would read as 1; it is refused instead.
    parser.setOverwriteDecimalSymbol(QStringLiteral("."));
    parser.setExpression(QStringLiteral("x*1,5"));
    EXPECT_FALSE(parser.CreateTree());
    // The text is set again because CreateTree writes its cleaned version back into expression().
    parser.setExpression(QStringLiteral("x*1,5"));
    // With this flag the comma is turned into the symbol in use before the literal is checked, so
    // "1,5" is accepted as 1.5.
    parser.setConvertAllColonsAndDots(true);
    ASSERT_TRUE(parser.CreateTree());
    EXPECT_EQ(parser.expression(), QStringLiteral("x*1.5"));
    EXPECT_EQ(parser.Evaluate(), 3);
}

} // namespace
