#include "companions/parser/ExpressionEval.h"

#include "companions/parser/ExpressionError.h"
#include "companions/parser/ExpressionNumbers.h"

#include <cmath>
#include <vector>

namespace {

long double logarithmOf(long double r) {
    if (r <= 0)
        throw ExpressionError(QStringLiteral("Log von X mit X <= 0"));
    return std::log(r);
}

// Sine, cosine, tangent and power are computed on double, as the values always were.
long double functionOf(const QString& code, long double r) {
    if (code == QLatin1String("s"))
        return std::sin(double(r));
    if (code == QLatin1String("c"))
        return std::cos(double(r));
    if (code == QLatin1String("t"))
        return std::tan(double(r));
    if (code == QLatin1String("n"))
        return logarithmOf(r);
    if (code == QLatin1String("g"))
        return logarithmOf(r) / std::log(10.0L);
    if (code == QLatin1String("r"))
        return std::fabs(r);
    return 0;
}

long double powerOf(long double l, long double r) {
    const double value = std::pow(double(l), double(r));
    // A negative base with a broken exponent, or 0 to a negative power.
    if (!std::isfinite(value) && std::isfinite(double(l)) && std::isfinite(double(r)))
        throw ExpressionError(QStringLiteral("Kein negativer Ausdruck unter Wurzel erlaubt."));
    return value;
}

long double applied(QChar op, long double l, long double r) {
    switch (op.unicode()) {
    case '+':
        return l + r;
    case '-':
        return l - r;
    case '*':
        return (l == 0 || r == 0) ? 0 : l * r;
    case '/':
        if (r == 0)
            throw ExpressionError(QStringLiteral("Division durch 0"));
        return l / r;
    case 'm':
        return modl(l, r);
    case '^':
        return powerOf(l, r);
    default: // MakeTree builds no other operator
        return 0;
    }
}

long double popped(std::vector<long double>& values) {
    const long double value = values.back();
    values.pop_back();
    return value;
}

} // namespace

long double Eval(const Tree& root, const ExpressionSettings& settings) {
    // Without recursion: a flat chain of terms is a tree as deep as the chain is long.
    struct Step {
        const Tree* node;
        bool operandsDone;
    };
    std::vector<Step> steps{{&root, false}};
    std::vector<long double> values;
    while (!steps.empty()) {
        Step& step = steps.back();
        const Tree& node = *step.node;
        if (node.isLeaf()) {
            values.push_back(StrToLongDouble(node.text, settings));
            steps.pop_back();
            continue;
        }
        const QChar op = node.text.front();
        if (!step.operandsDone) {
            step.operandsDone = true;
            // The operand before "#" only names the function. The last one pushed is evaluated first.
            if (op != QLatin1Char('#'))
                steps.push_back({node.before.get(), false});
            steps.push_back({node.after.get(), false});
            continue;
        }
        steps.pop_back();
        if (op == QLatin1Char('#')) {
            values.push_back(functionOf(node.before->text, popped(values)));
            continue;
        }
        // The operand before was evaluated second, so its value lies on top.
        const long double l = popped(values);
        const long double r = popped(values);
        values.push_back(applied(op, l, r));
    }
    return values.back();
}
