/*
 * Answers the engine's questions for a command-line run: -y answers yes, a terminal on stdin is
 * asked through AskLine, and otherwise the question is refused with a message on stderr that sets
 * m_refusalTold, so refusalTold() can report it. Every message and question goes through tell or
 * ask, which hold a TerminalProgress::Pause on m_progress while printing. m_progress points at a
 * progress line only while runShowingProgress runs and is null at all other times.
 */
#include "cli/CliHost.h"

#include "cli/CliTexts.h"
#include "cli/ProgressLine.h"
#include "cli/StopSignal.h"
#include "cli/Terminal.h"
#include "texts/EarlierSplitTexts.h"
#include "texts/MainTexts.h"
#include "texts/OperationTexts.h"

CliHost::CliHost(Language language, bool assumeYes)
    : m_language(language)
    , m_assumeYes(assumeYes) {}

bool CliHost::stopRequested() {
    return StopSignalled();
}

// Each display is optional and checked before use, so the name reaches whichever of them is
// present.
void CliHost::currentFile(const std::string& text) {
    if (m_progress)
        m_progress->setCurrentFile(text);
    if (m_events)
        m_events->setCurrentFile(text);
}

// When stdin carries the operation's bytes, as takeInputAsData marks, no question is read from it,
// even if it is a terminal.
bool CliHost::canAsk() {
    return !m_inputIsData && StdinIsTerminal();
}

void CliHost::refuse(const std::string& path) {
    m_refusalTold = true;
    tell(TextById(MainText::ExistsQuestionStart, m_language) + QString::fromStdString(path) +
         CliText(CliMessage::ExistsNoTerminal, m_language));
}

// -y wins before anything is asked. Without a terminal, refuse() says why and the answer is no.
// Otherwise a yes/no question is asked, and its default is no.
bool CliHost::confirmOverwrite(const std::string& path) {
    if (m_assumeYes)
        return true;
    if (!canAsk()) {
        refuse(path);
        return false;
    }
    const QString question = TextById(MainText::ExistsQuestionStart, m_language) + QString::fromStdString(path) +
                             TextById(MainText::OverwriteAllEnd, m_language);
    return ask(question, false) == Answer::Yes;
}

bool CliHost::confirmUnprovenPartsLeft(const std::vector<std::string>& paths) {
    // The flag is set before telling, so refusalTold() reports this as a refusal whether or not -y
    // was given.
    m_refusalTold = true;
    tell(EarlierSplitTextWithFiles(UnprovenFilesText(paths, false), paths, m_language));
    return false;
}

void CliHost::partMissing(const std::string& path) {
    tell(TextById(MainText::Error, m_language) + QStringLiteral(": ") +
         TextById(MainText::MissingFileStart, m_language) + QString::fromStdString(path) +
         TextById(MainText::SkippedEnd, m_language));
}

// The question ends with RenameEnd, so Yes means rename and No means overwrite. With askInPerson
// set, -y is passed over: without a terminal the ExistsNamedByCrc refusal is told instead of the
// generic one, and with a terminal the question is still asked.
ExistingOutputChoice CliHost::existingOutput(const std::string& path) {
    if (m_assumeYes && !m_askInPerson)
        return ExistingOutputChoice::Overwrite;
    if (!canAsk()) {
        if (m_askInPerson) {
            m_refusalTold = true;
            tell(CliText(CliMessage::ExistsNamedByCrc, m_language).arg(QString::fromStdString(path)));
        } else {
            refuse(path);
        }
        return ExistingOutputChoice::Cancel;
    }
    const QString question = TextById(MainText::ExistsQuestionStart, m_language) + QString::fromStdString(path) +
                             TextById(MainText::RenameEnd, m_language);
    switch (ask(question, true)) {
    case Answer::Yes:
        return ExistingOutputChoice::Rename;
    case Answer::No:
        return ExistingOutputChoice::Overwrite;
    case Answer::Cancel:
        break;
    }
    return ExistingOutputChoice::Cancel;
}

std::optional<std::string> CliHost::newOutputName(const std::string& currentName) {
    // One pause covers every retry. Trimmed input is taken unless it holds '/': 'sub/x' prints
    // NameWithFolder and asks again, while ' x ' gives 'x'. An ended input gives nullopt.
    const TerminalProgress::Pause pause(m_progress);
    const QString question = TextById(MainText::NewNameCaption, m_language) + QStringLiteral(" (") +
                             QString::fromStdString(currentName) + QStringLiteral(")\n") +
                             TextById(MainText::NewNamePrompt, m_language) + QStringLiteral(": ");
    for (;;) {
        const std::optional<QString> answer = AskLine(question);
        if (!answer)
            return std::nullopt;
        const QString name = answer->trimmed();
        // As with -o: the output stays in the destination folder.
        if (!name.contains(u'/'))
            return name.toStdString();
        PrintError(OperationTextById(OperationText::NameWithFolder, m_language).arg(name));
    }
}

void CliHost::tell(const QString& text) {
    const TerminalProgress::Pause pause(m_progress);
    PrintError(text);
}

// Matching is done by IsYesAnswer and IsNoAnswer after trimming and lower-casing, so ' JA ' gives
// Yes and 'nein' gives No.
CliHost::Answer CliHost::ask(const QString& question, bool withCancel) {
    const TerminalProgress::Pause pause(m_progress);
    const QString hint = CliText(withCancel ? CliMessage::YesNoCancelHint : CliMessage::YesNoHint, m_language);
    const std::optional<QString> answer = AskLine(question + hint);
    if (answer && IsYesAnswer(*answer))
        return Answer::Yes;
    if (answer && IsNoAnswer(*answer))
        return Answer::No;
    // Anything else takes the capitalised default: No, or Cancel where it is offered.
    return withCancel ? Answer::Cancel : Answer::No;
}
