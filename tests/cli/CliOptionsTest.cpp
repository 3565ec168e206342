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

const QString Completion = QStringLiteral(PARCELON_SOURCE_DIR "/data/completion/parcelon");
const QString BashCompletion = QStringLiteral("/usr/share/bash-completion/bash_completion");

// What bash completion offers for the words typed so far (the last one being completed), in `folder`.
QSet<QString> Offered(const QString& folder, const QStringList& words) {
    const QString script = QStringLiteral("source \"$1\"; source \"$2\"; shift 2; COMP_WORDS=(\"$@\"); "
                                          "COMP_CWORD=$(($# - 1)); COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}; "
                                          "_parcelon; printf '%s\\n' \"${COMPREPLY[@]}\"");
    QProcess bash;
    bash.setWorkingDirectory(folder);
    bash.start(QStringLiteral("bash"), QStringList{"-c", script, "bash", BashCompletion, Completion} + words);
    if (!bash.waitForFinished(30000))
        return {};
    QSet<QString> offered;
    for (const QString& line : QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        offered.insert(line);
    return offered;
}

struct Command {
    const char* name;
    CliCommandKind kind;
};
constexpr Command Commands[] = {{"split", CliCommandKind::Split},
                                {"cut", CliCommandKind::Cut},
                                {"join", CliCommandKind::Join},
                                {"verify", CliCommandKind::Verify}};

TEST(CliOptions, CompletionOffersEachCommandExactlyItsOptions) {
    ASSERT_TRUE(QFile::exists(BashCompletion)) << "bash-completion is missing: make deps";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Command& command : Commands) {
        SCOPED_TRACE(command.name);
        QSet<QString> expected;
        for (const CliOption& option : CliOptionTable()) {
            if (!OptionBelongsTo(option, command.kind))
                continue;
            expected.insert(QString::fromLatin1(option.longName));
            if (!option.shortName.empty())
                expected.insert(QString::fromLatin1(option.shortName));
        }
        EXPECT_EQ(Offered(folder.path(), {"parcelon", command.name, "-"}), expected);
    }
}

TEST(CliOptions, CompletionOffersNoFileAfterAnOptionThatTakesAValue) {
    ASSERT_TRUE(QFile::exists(BashCompletion)) << "bash-completion is missing: make deps";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("somefile"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const Command& command : Commands) {
        for (const CliOption& option : CliOptionTable()) {
            if (!OptionBelongsTo(option, command.kind))
                continue;
            const QString name = QString::fromLatin1(option.longName);
            SCOPED_TRACE((QString::fromLatin1(command.name) + u' ' + name).toStdString());
            // A flag is followed by a FILE or another option; a value is never a file of the folder.
            EXPECT_EQ(Offered(folder.path(), {"parcelon", command.name, name, ""}).contains("somefile"),
                      !option.takesValue);
        }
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
    static const QRegularExpression optionName(QStringLiteral("(?<![\\w-])(--?[a-z][a-z0-9-]*)"));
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
