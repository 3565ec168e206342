/*
 * Replaces each "{{name}}" in a pattern with the text given for that name, in one left-to-right
 * pass that copies the text between placeholders unchanged. The search always continues in the
 * pattern, never in the inserted text, so a value containing "{{" is left as it is.
 */
#include "engine/rejoin/TextTemplate.h"

#include <stdexcept>

namespace {

constexpr std::string_view Open = "{{";
constexpr std::string_view Close = "}}";

const std::string& valueOf(std::string_view name, std::initializer_list<TemplateValue> values) {
    for (const TemplateValue& value : values) {
        if (value.name == name)
            return value.text;
    }
    throw std::logic_error("template placeholder without a value: " + std::string(name));
}

bool startsLine(std::string_view pattern, std::size_t at) {
    return at == 0 || pattern[at - 1] == '\n';
}

} // namespace

std::string filledTemplate(std::string_view pattern, std::initializer_list<TemplateValue> values) {
    std::string text;
    std::size_t from = 0;
    for (std::size_t open = pattern.find(Open); open != std::string_view::npos; open = pattern.find(Open, from)) {
        const std::size_t close = pattern.find(Close, open + Open.size());
        if (close == std::string_view::npos)
            throw std::logic_error("template placeholder without its end");
        const std::string& value = valueOf(pattern.substr(open + Open.size(), close - open - Open.size()), values);
        text.append(pattern.substr(from, open - from));
        text += value;
        from = close + Close.size();
        // For example, "a\n{{x}}\nb" with x empty: the placeholder begins a line and is followed
        // by '\n'. That newline is skipped too, so the result is "a\nb" instead of "a\n\nb".
        const bool aloneOnLine = startsLine(pattern, open) && from < pattern.size() && pattern[from] == '\n';
        if (aloneOnLine && value.empty())
            ++from;
    }
    text.append(pattern.substr(from));
    return text;
}
