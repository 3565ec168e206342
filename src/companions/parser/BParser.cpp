/*
 * Runs the parser's steps in order: CreateTree cleans the expression text and hands it to
 * MakeTree, Evaluate walks the built tree with the current settings and formats the result, and
 * the two conversions pass this parser's settings to the free functions of the same names.
 */
#include "companions/parser/BParser.h"

#include "companions/parser/ExpressionError.h"
#include "companions/parser/ExpressionEval.h"
#include "companions/parser/ExpressionNumbers.h"
#include "companions/parser/ExpressionText.h"

#include <cmath>

namespace {

// Only the length and nesting limits get a text; an invalid expression and a successful build both
// leave treeError() empty.
QString treeErrorText(TreeResult result) {
    switch (result) {
    case TreeResult::TooLong:
        return QStringLiteral("Der Ausdruck ist zu lang (über 65536 Zeichen). / The expression is too long (over "
                              "65536 characters).");
    case TreeResult::TooDeep:
        return QStringLiteral("Der Ausdruck hat zu tief verschachtelte Klammern (über 1000 Ebenen). / The "
                              "expression's parentheses are nested too deeply (over 1000 levels).");
    default:
        return {};
    }
}

} // namespace

BParser::BParser()
    : m_root(std::make_unique<Tree>()) {}

bool BParser::CreateTree() {
    const QChar decimalSymbol = InitLandDot(m_settings.overwriteDecimalSymbol);
    // Blanks go first so that a text such as " (x+1) " is seen as enclosed by EntferneKlammern,
    // and the function names are coded last, on the text without its outer pair.
    m_workingExpression = EntferneLeerzeichen(m_expression);
    m_workingExpression = EntferneKlammern(m_workingExpression);
    m_workingExpression = WandleSinCosTanUm(m_workingExpression, m_settings.convertAllColonsAndDots, decimalSymbol);
    // The old tree is dropped before building, so after a failed build only the partly filled new
    // tree remains.
    m_root = std::make_unique<Tree>();
    const TreeResult result = MakeTree(*m_root, m_workingExpression, decimalSymbol);
    m_treeError = treeErrorText(result);
    return result == TreeResult::Built;
}

long double BParser::Evaluate() {
    const long double value = Eval(*m_root, m_settings);
    // An overflow or an undefined operation in between gives no usable value either.
    if (!std::isfinite(value))
        throw ExpressionError(
            QStringLiteral("Das Ergebnis ist keine endliche Zahl. / The result is not a finite number."));
    m_ergebnisString = ::LongDoubleToStr(value, m_settings);
    return value;
}

long double BParser::StrToLongDouble(const QString& text) const {
    return ::StrToLongDouble(text, m_settings);
}

QString BParser::LongDoubleToStr(long double value) const {
    return ::LongDoubleToStr(value, m_settings);
}
