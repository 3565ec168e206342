/*
 * Checks the bash, zsh and fish completion scripts and the two help texts against the option
 * table. Each completion check starts the shell as a child process in a temporary folder, hands it
 * the words typed so far, and collects what it prints as a set filtered by the prefix being
 * completed. Per command, options must be offered exactly, option values must not be completed as
 * files, and size and order options must offer their fixed values.
 */
#include "cli/CliOptions.h"
#include "cli/help/HelpText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Scripts come from the source tree, and bash also needs the system's bash-completion script; the
// first two tests assert it exists, the preset test does not.
const QString CompletionFolder = QStringLiteral(PARCELON_SOURCE_DIR "/data/completion/");
const QString BashCompletion = QStringLiteral("/usr/share/bash-completion/bash_completion");

enum class Shell { Bash, Zsh, Fish };
constexpr Shell Shells[] = {Shell::Bash, Shell::Zsh, Shell::Fish};

const char* NameOf(Shell shell) {
    return shell == Shell::Bash ? "bash" : shell == Shell::Zsh ? "zsh" : "fish";
}

// How each shell is asked what it offers for the words typed so far (the last one being completed).
// bash runs its completion functions; zsh runs ours with compsys's compadd and _files standing in
// (they print what would be offered, the word typed so far is matched below); fish answers
// `complete -C` itself.
QStringList ShellCommand(Shell shell, const QStringList& words) {
    switch (shell) {
    case Shell::Bash:
        // Arguments after the script text fill $0, $1 and $2, so "shift 2" leaves only the typed
        // words; COMP_CWORD is the last word's index and COMP_POINT sits at the end of the line,
        // as if the cursor follows the last word.
        return QStringList{"bash",
                           "-c",
                           "source \"$1\"; source \"$2\"; shift 2; COMP_WORDS=(\"$@\"); "
                           "COMP_CWORD=$(($# - 1)); COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}; "
                           "_parcelon; printf '%s\\n' \"${COMPREPLY[@]}\"",
                           "bash",
                           BashCompletion,
                           CompletionFolder + "parcelon"} +
               words;
    case Shell::Zsh:
        return QStringList{
                   "zsh",
                   "-f",
                   "-c",
                   "compadd() { while [[ $# -gt 0 && $1 != -- ]]; do shift; done; shift; print -rl -- \"$@\" }; "
                   "_files() { if [[ $1 == -/ ]]; then print -rl -- *(N/); else print -rl -- *(N); fi }; "
                   "compdef() { }; source $1; shift; words=(\"$@\"); CURRENT=$#; _parcelon",
                   "zsh",
                   CompletionFolder + "_parcelon"} +
               words;
    case Shell::Fish:
        // Breaking out leaves the fish command after the switch, so every path of the function
        // returns.
        break;
    }
    // -N skips fish's configuration; the words are joined with spaces, so an empty last word
    // leaves a trailing space and asks for a new word.
    return QStringList{
        "fish",          "-N", "-c", "source $argv[1]; complete -C $argv[2]", CompletionFolder + "parcelon.fish",
        words.join(u' ')};
}

QSet<QString> Offered(Shell shell, const QString& folder, const QStringList& words) {
    const QStringList command = ShellCommand(shell, words);
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(command.front(), command.mid(1));
    // A shell that does not finish within 30 seconds offers nothing, which the tests then see as a
    // mismatch.
    if (!process.waitForFinished(30000))
        return {};
    QSet<QString> offered;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        // fish adds a tab and a description; zsh's compadd would leave out what does not match.
        if (const QString word = line.section(u'\t', 0, 0); word.startsWith(words.last()))
            offered.insert(word);
    }
    return offered;
}

struct Command {
    const char* name;
    CliCommandKind kind;
};
// The five commands whose options completion must offer, each with the kind OptionBelongsTo is
// asked about.
constexpr Command Commands[] = {{"split", CliCommandKind::Split},
                                {"cut", CliCommandKind::Cut},
                                {"join", CliCommandKind::Join},
                                {"verify", CliCommandKind::Verify},
                                {"repair", CliCommandKind::Repair}};

// With "-" being completed, the offered set must equal every long and short name the table gives
// the command, so an option a script leaves out and one it wrongly offers both fail.
TEST(CliOptions, CompletionOffersEachCommandExactlyItsOptions) {
    ASSERT_TRUE(QFile::exists(BashCompletion)) << "bash-completion is missing: make deps";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Shell shell : Shells) {
        for (const Command& command : Commands) {
            SCOPED_TRACE(std::string(NameOf(shell)) + " " + command.name);
            QSet<QString> expected;
            for (const CliOption& option : CliOptionTable()) {
                if (!OptionBelongsTo(option, command.kind))
                    continue;
                expected.insert(QString::fromLatin1(option.longName));
                if (!option.shortName.empty())
                    expected.insert(QString::fromLatin1(option.shortName));
            }
            EXPECT_EQ(Offered(shell, folder.path(), {"parcelon", command.name, "-"}), expected);
        }
    }
}

// One empty file in the folder is what any file completion would offer; each option of each
// command is tried with an empty word after it.
TEST(CliOptions, CompletionOffersNoFileAfterAnOptionThatTakesAValue) {
    ASSERT_TRUE(QFile::exists(BashCompletion)) << "bash-completion is missing: make deps";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("somefile"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const Shell shell : Shells) {
        for (const Command& command : Commands) {
            for (const CliOption& option : CliOptionTable()) {
                if (!OptionBelongsTo(option, command.kind))
                    continue;
                const QString name = QString::fromLatin1(option.longName);
                SCOPED_TRACE(
                    (QString::fromLatin1(NameOf(shell)) + u' ' + QString::fromLatin1(command.name) + u' ' + name)
                        .toStdString());
                // A flag is followed by a FILE or another option; a value is never a file of the folder.
                EXPECT_EQ(Offered(shell, folder.path(), {"parcelon", command.name, name, ""}).contains("somefile"),
                          !option.takesValue);
            }
        }
    }
}

// "dvd" must give exactly the two preset names with that prefix, -p must offer the number 12, and
// --order exactly its two modes.
TEST(CliOptions, CompletionOffersThePresetsAfterTheSizeOptions) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Shell shell : Shells) {
        SCOPED_TRACE(NameOf(shell));
        EXPECT_EQ(Offered(shell, folder.path(), {"parcelon", "split", "x", "--size", "dvd"}),
                  (QSet<QString>{"dvd", "dvd-dl"}));
        EXPECT_TRUE(Offered(shell, folder.path(), {"parcelon", "split", "x", "-p", ""}).contains("12"));
        EXPECT_EQ(Offered(shell, folder.path(), {"parcelon", "join", "x", "--order", ""}),
                  (QSet<QString>{"auto", "listed"}));
    }
}

TEST(CliOptions, HelpTextsNameEveryOptionAndNoOther) {
    QSet<QString> known;
    for (const CliOption& option : CliOptionTable()) {
        known.insert(QString::fromLatin1(option.longName));
        if (!option.shortName.empty())
            known.insert(QString::fromLatin1(option.shortName));
    }
    known.insert(QStringLiteral("--version"));            // a command of its own, not an option
    const QSet<QString> otherTools{QStringLiteral("-c")}; // "sha256sum -c"
    // One or two dashes and a lower-case name not preceded by a word character or a dash, so the
    // inner hyphen of "dvd-dl" or the second dash of "--help" starts no match.
    static const QRegularExpression optionName(QStringLiteral("(?<![\\w-])(--?[a-z][a-z0-9-]*)"));
    // Sorted and space-joined, so a failure prints the names the two sets do not share.
    const auto listed = [](const QSet<QString>& names) {
        QStringList sorted(names.begin(), names.end());
        sorted.sort();
        return sorted.join(u' ').toStdString();
    };
    for (const std::string& help : {EnglishHelpText(), GermanHelpText()}) {
        SCOPED_TRACE(help.substr(0, 8));
        QSet<QString> named;
        for (const auto& match : optionName.globalMatch(QString::fromStdString(help)))
            named.insert(match.captured(1));
        named -= otherTools;
        EXPECT_EQ(listed(known - named), "") << "options the help does not name";
        EXPECT_EQ(listed(named - known), "") << "options the help names that parcelon does not take";
    }
}

} // namespace
