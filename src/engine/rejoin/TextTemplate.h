#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// One named value of a template.
struct TemplateValue {
    std::string_view name;
    std::string text;
};

// `pattern` with every "{{name}}" replaced by the text of that name. A placeholder alone on its
// line stands for whole lines: with an empty text the line goes away. A name without a value is
// a mistake in the program and throws std::logic_error.
std::string filledTemplate(std::string_view pattern, std::initializer_list<TemplateValue> values);
