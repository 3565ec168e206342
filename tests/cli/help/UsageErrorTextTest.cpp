/*
 * Checks that UsageErrorText turns each usage error of ParseArguments into German while passing
 * the English text through unchanged. Each sample line is split into words and parsed, and parsing
 * must fail. Its English wording must equal the raw error, and its German wording must differ and
 * still contain the quoted name or option from the English one. A second test checks that quoted
 * names keep %1 and %2 verbatim and that an error without a German wording falls back to English.
 */
#include "cli/help/UsageErrorText.h"
#include "cli/CliArguments.h"
#include "texts/MainTexts.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Splits on any run of whitespace, so the empty line yields no words at all.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

} // namespace

// One command line for each error the parser knows: each has a German wording that keeps the
// names it quotes.
TEST(UsageErrorText, EveryParserErrorHasAGermanWording) {
    const struct {
        const char* line;
        const char* kept; // a part of the English error that the German one repeats
    } cases[] = {
        {"", ""},
        {"shred x", "'shred'"},
        {"split a b", "'b'"},
        {"split a -d", "-d"},
        {"split a -y=1", "-y"},
        {"split a --frobnicate", "'--frobnicate'"},
        {"join a --relative", "'join'"},
        {"split a --batch --no-batch", "--no-batch"},
        {"split a -s 1K -n 2", "-p"},
        {"split a -s 0", "'0'"},
        {"split a -n x", "'x'"},
        {"split a -p 13", "'13'"},
        {"split a -s fat", "'fat'"},
        {"cut a --at x=y", "'x=y'"},
        {"cut a --at 5=", "'5='"},
        {"cut a --at 0=../x", "'0=../x'"},
        {"join a -o d/f", "'d/f'"},
        {"join a --order random", "'random'"},
        {"split", ""},
        {"cut", ""},
        {"cut a", "--at"},
        {"join", ""},
        {"split - --name a/b -s 1", "'a/b'"},
        {"split a --name b", "--name"},
        {"split - -s 1", "--name"},
        {"split - --name b -n 2", "-s"},
        {"join a -o - --delete-parts", "--delete-parts"},
    };
    for (const auto& c : cases) {
        const ParsedArguments parsed = ParseArguments(Words(c.line));
        ASSERT_FALSE(parsed.arguments) << c.line;
        const QString english = UsageErrorText(parsed.usageError, Language::English);
        const QString german = UsageErrorText(parsed.usageError, Language::German);
        EXPECT_EQ(english, QString::fromStdString(parsed.usageError)) << c.line;
        // A German wording equal to the English one is how a missing translation shows, since
        // UsageErrorText then returns the English text.
        EXPECT_NE(german, english) << c.line;
        // An empty kept string is contained in any text, so for those cases only the difference
        // from English is checked.
        EXPECT_TRUE(german.contains(QString::fromUtf8(c.kept))) << c.line << ": " << german.toStdString();
    }
}

TEST(UsageErrorText, NamesTakenOverStayAsTheyAre) {
    const std::string error = "only one FILE can be given, but 'b %1 %2' follows 'a'";
    EXPECT_EQ(UsageErrorText(error, Language::German),
              QStringLiteral("nur eine DATEI ist möglich, aber 'b %1 %2' folgt auf 'a'"));
    // An error without a German wording shows in English.
    EXPECT_EQ(UsageErrorText("something new", Language::German), QStringLiteral("something new"));
}
