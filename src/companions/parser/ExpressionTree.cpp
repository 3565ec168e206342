#include "companions/parser/ExpressionTree.h"

#include "companions/parser/ExpressionSplit.h"
#include "companions/parser/ExpressionText.h"
#include "companions/parser/GeneralFloatText.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

bool IsZahl(const QString& text, QChar decimalSymbol) {
    static const std::array<QLatin1StringView, 6> functionCodes{{QLatin1StringView("s"), QLatin1StringView("c"),
                                                                 QLatin1StringView("t"), QLatin1StringView("n"),
                                                                 QLatin1StringView("g"), QLatin1StringView("r")}};
    static const std::array<QLatin1StringView, 7> names{
        {QLatin1StringView("x"), QLatin1StringView("a"), QLatin1StringView("b"), QLatin1StringView("c"),
         QLatin1StringView("d"), QLatin1StringView("pi"), QLatin1StringView("e")}};
    for (QLatin1StringView code : functionCodes) {
        if (text == code)
            return true;
    }
    for (QLatin1StringView name : names) {
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return IsLongDouble(text, decimalSymbol);
}

Tree::~Tree() {
    // A flat chain of 30,000 terms is a tree as deep; freeing it level by level could run out of stack.
    std::vector<std::unique_ptr<Tree>> pending;
    for (std::unique_ptr<Tree>* child : {&before, &after}) {
        if (*child)
            pending.push_back(std::move(*child));
    }
    while (!pending.empty()) {
        std::unique_ptr<Tree> node = std::move(pending.back());
        pending.pop_back();
        for (std::unique_ptr<Tree>* child : {&node->before, &node->after}) {
            if (*child)
                pending.push_back(std::move(*child));
        }
    }
}

namespace {

// Building and evaluating take no stack per level, and a chain of one operator is built in one
// pass, so only the parentheses are limited.
constexpr int MaxNestingLevels = 1000;
constexpr qsizetype MaxTextLength = 65536;

// No number or name in its shortest form is this long; longer operands need no IsZahl.
constexpr qsizetype LongestLeaf = 64;

struct Nesting {
    int deepest = 0;
    bool balanced = true;
};

Nesting nestingOf(QStringView text) {
    Nesting nesting;
    int depth = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('('))
            nesting.deepest = std::max(nesting.deepest, ++depth);
        else if (c == QLatin1Char(')') && --depth < 0)
            nesting.balanced = false;
    }
    nesting.balanced = nesting.balanced && depth == 0;
    return nesting;
}

bool isLeftToRight(QChar op) {
    return op == QLatin1Char('+') || op == QLatin1Char('*') || op == QLatin1Char('/') || op == QLatin1Char('m');
}

// Operators that a split at `op` takes in turn: "*", "/" and "m" together, any other alone.
bool sameRank(QChar c, QChar op) {
    const auto isProduct = [](QChar x) {
        return x == QLatin1Char('*') || x == QLatin1Char('/') || x == QLatin1Char('m');
    };
    return isProduct(op) ? isProduct(c) : c == op;
}

// Positions of the operators of `op`'s rank outside every parenthesis.
std::vector<qsizetype> outerOperators(QStringView text, QChar op) {
    std::vector<qsizetype> positions;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('('))
            ++depth;
        else if (text[i] == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && sameRank(text[i], op))
            positions.push_back(i);
    }
    return positions;
}

QChar flipped(QChar sign) {
    return sign == QLatin1Char('+') ? QLatin1Char('-') : QLatin1Char('+');
}

// Splitting a text and then each operand on the side the chain goes on gives a tree as deep as
// the chain of operators is long, and each split scans the whole operand again. The builder takes
// such a chain in one pass, with the same tree as a split at a time would give.
class TreeBuilder {
public:
    using Pending = std::vector<std::pair<Tree*, QStringView>>;

    TreeBuilder(QString& text, QChar decimalSymbol)
        : m_text(text)
        , m_decimalSymbol(decimalSymbol) {}

    // Each operand is a view into m_text; a node rewrites its own characters in place, as the
    // text it would otherwise have been handed a copy of. The operands of one node never overlap,
    // so the order in which nodes are built does not matter.
    bool build(Tree& root) {
        Pending pending{{&root, QStringView(m_text)}};
        while (!pending.empty()) {
            const auto [node, text] = pending.back();
            pending.pop_back();
            if (!buildNode(*node, text, pending))
                return false;
        }
        return true;
    }

private:
    bool isLeafText(QStringView text) const {
        return text.size() <= LongestLeaf && IsZahl(text.toString(), m_decimalSymbol);
    }

    // An operand (without its enclosing parentheses) becomes a leaf now or a node later.
    bool takeOperand(Tree& child, QStringView operand, Pending& pending) const {
        if (operand.isEmpty())
            return false;
        if (isLeafText(operand))
            child.text = operand.toString();
        else
            pending.emplace_back(&child, operand);
        return true;
    }

    QChar* charsOf(QStringView text) { return m_text.data() + (text.data() - m_text.constData()); }

    bool buildNode(Tree& node, QStringView text, Pending& pending) {
        QChar* begin = charsOf(text);
        const ExpressionSplitView split = splitLowestInPlace(begin, begin + text.size());
        if (split.op.isNull()) {
            if (!isLeafText(text))
                return false;
            node.text = text.toString();
            return true;
        }
        // The text's parentheses pair up, so an operator inside them leaves an operand with a
        // parenthesis of the pair on each side: no valid expression.
        const std::vector<qsizetype> operators = outerOperators(text, split.op);
        if (operators.empty())
            return false;
        if (split.op == QLatin1Char('-'))
            return buildMinusChain(node, text, operators.front(), pending);
        if (isLeftToRight(split.op))
            return buildLeftChain(node, text, operators, pending);
        return buildRightChain(node, text, operators, pending);
    }

    // a+b+c is (a+b)+c: each operand before an operator is the text up to it.
    bool buildLeftChain(Tree& node, QStringView text, const std::vector<qsizetype>& operators, Pending& pending) {
        Tree* current = &node;
        for (std::size_t j = operators.size(); j-- > 0;) {
            const qsizetype at = operators[j];
            const qsizetype end = j + 1 < operators.size() ? operators[j + 1] : text.size();
            current->text = QString(text[at]);
            current->after = std::make_unique<Tree>();
            current->before = std::make_unique<Tree>();
            if (!takeOperand(*current->after, withoutEnclosingParentheses(text.mid(at + 1, end - at - 1)), pending))
                return false;
            if (j == 0)
                return takeOperand(*current->before, withoutEnclosingParentheses(text.left(at)), pending);
            current = current->before.get();
        }
        return true;
    }

    // a^b^c is a^(b^c), s#c#x is s#(c#x): each operand after an operator is the rest of the text.
    bool buildRightChain(Tree& node, QStringView text, const std::vector<qsizetype>& operators, Pending& pending) {
        Tree* current = &node;
        qsizetype start = 0;
        for (std::size_t j = 0; j < operators.size(); ++j) {
            const qsizetype at = operators[j];
            current->text = QString(text[at]);
            current->before = std::make_unique<Tree>();
            current->after = std::make_unique<Tree>();
            if (!takeOperand(*current->before, withoutEnclosingParentheses(text.mid(start, at - start)), pending))
                return false;
            if (j + 1 == operators.size())
                return takeOperand(*current->after, withoutEnclosingParentheses(text.mid(at + 1)), pending);
            current = current->after.get();
            start = at + 1;
        }
        return true;
    }

    // The split took the first "-" and flipped the signs after it: a-b-c+d became a-(b+c-d). The
    // rest is split the same way at its first "-", which flips the signs after that one again, and
    // so on; the flips owed to the part not yet looked at are kept as one flag.
    bool buildMinusChain(Tree& node, QStringView text, qsizetype first, Pending& pending) {
        QChar* chars = charsOf(text);
        static const QString zero = QStringLiteral("0");
        Tree* current = &node;
        qsizetype start = 0;
        qsizetype at = first;
        bool owesFlip = false;
        int depth = 0;
        qsizetype cursor = first + 1;
        const auto settleSign = [&](qsizetype i) {
            if (owesFlip && (chars[i] == QLatin1Char('+') || chars[i] == QLatin1Char('-')))
                chars[i] = flipped(chars[i]);
        };
        for (;;) {
            current->text = QStringLiteral("-");
            current->before = std::make_unique<Tree>();
            current->after = std::make_unique<Tree>();
            // A leading "-" reads as "0-".
            const QStringView before = withoutEnclosingParentheses(text.mid(start, at - start));
            if (!takeOperand(*current->before, before.isEmpty() ? QStringView(zero) : before, pending))
                return false;
            const QStringView rest = text.mid(at + 1);
            if (rest.size() <= LongestLeaf) {
                // Short enough to be a number such as 1E-20, which is taken whole before any split.
                for (qsizetype i = cursor, level = depth; i < text.size(); ++i) {
                    level += chars[i] == QLatin1Char('(') ? 1 : chars[i] == QLatin1Char(')') ? -1 : 0;
                    if (level == 0)
                        settleSign(i);
                }
                owesFlip = false;
                if (isLeafText(withoutEnclosingParentheses(rest)))
                    return takeOperand(*current->after, withoutEnclosingParentheses(rest), pending);
            }
            qsizetype next = -1;
            for (; cursor < text.size() && next < 0; ++cursor) {
                if (chars[cursor] == QLatin1Char('(')) {
                    ++depth;
                } else if (chars[cursor] == QLatin1Char(')')) {
                    --depth;
                } else if (depth == 0) {
                    settleSign(cursor);
                    if (chars[cursor] == QLatin1Char('-'))
                        next = cursor;
                }
            }
            if (next < 0)
                return takeOperand(*current->after, withoutEnclosingParentheses(rest), pending);
            owesFlip = !owesFlip;
            current = current->after.get();
            start = at + 1;
            at = next;
        }
    }

    QString& m_text;
    QChar m_decimalSymbol;
};

} // namespace

TreeResult MakeTree(Tree& node, const QString& text, QChar decimalSymbol) {
    if (text.size() > MaxTextLength)
        return TreeResult::TooLong;
    const Nesting nesting = nestingOf(text);
    if (nesting.deepest > MaxNestingLevels)
        return TreeResult::TooDeep;
    // Every split keeps a parenthesis that has no partner in some operand, and no leaf holds one.
    if (!nesting.balanced)
        return TreeResult::Invalid;
    QString working = text;
    working.detach();
    TreeBuilder builder(working, decimalSymbol);
    return builder.build(node) ? TreeResult::Built : TreeResult::Invalid;
}
