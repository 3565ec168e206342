#include "engine/rejoin/TextTemplate.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(TextTemplate, FillsPlaceholdersAndDropsTheLineOfAnEmptyBlock) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"say {{word}} \"${x#./}\"\n", "say 'hi' \"${x#./}\"\n"},
        {"a\n{{block}}\nb\n", "a\nb\n"},       // an empty block takes its line with it
        {"a\n{{lines}}\nb\n", "a\nx\ny\nb\n"}, // a full one stands for its lines
        {"a {{block}}\nb\n", "a \nb\n"},       // inside a line, an empty value leaves the line
        {"{{block}}", ""},
        {"{{word}}{{word}}", "'hi''hi'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filledTemplate(c.pattern, {{"word", "'hi'"}, {"block", ""}, {"lines", "x\ny"}}), c.expected)
            << c.pattern;
    }
}

TEST(TextTemplate, APlaceholderWithoutValueIsAMistake) {
    EXPECT_THROW(filledTemplate("echo {{nam}}\n", {{"name", "x"}}), std::logic_error);
    EXPECT_THROW(filledTemplate("echo {{name\n", {{"name", "x"}}), std::logic_error);
}

} // namespace
