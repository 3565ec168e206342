/*
 * Shows the running operation's boxes and status text for OperationQuestions through the current
 * MessageService, building each text in the language the source gives at that moment. Yes/no
 * answers come back as bools, the three-way box as an ExistingOutputChoice, and the rename prompt
 * as an optional name.
 */
#include "app/operations/WindowQuestions.h"

#include "components/MessageService.h"
#include "texts/EarlierSplitTexts.h"
#include "texts/MainTexts.h"
#include "texts/OperationTexts.h"
#include "texts/ProgramIdentity.h"

WindowQuestions::WindowQuestions(LanguageSource language, StatusSink showInStatus)
    : m_language(std::move(language))
    , m_showInStatus(std::move(showInStatus)) {}

// The language is asked for on every text, so a change of language shows in the next box.
QString WindowQuestions::text(MainText text) const {
    return TextById(text, m_language());
}

void WindowQuestions::showCurrentFile(const QString& text) {
    m_showInStatus(text);
}

bool WindowQuestions::confirmOverwrite(const QString& path) {
    // The path sits between the start and end texts; only Yes confirms, any other answer is a
    // refusal.
    return MessageService::current().showMessage(
               text(MainText::ExistsQuestionStart) + path + text(MainText::OverwriteAllEnd),
               ProgramIdentity::MessageTitle, MbExclamationYesNo) == MessageAnswer::Yes;
}

bool WindowQuestions::confirmUnprovenPartsLeft(const std::vector<std::string>& paths) {
    return MessageService::current().showMessage(
               EarlierSplitTextWithFiles(UnprovenFilesText(paths, true), paths, m_language()),
               ProgramIdentity::MessageTitle, MbExclamationYesNo) == MessageAnswer::Yes;
}

void WindowQuestions::reportMissingPart(const QString& path) {
    MessageService::current().showMessage(text(MainText::MissingFileStart) + path + text(MainText::SkippedEnd),
                                          text(MainText::Error), MbStopOk);
}

ExistingOutputChoice WindowQuestions::existingOutput(const QString& path) {
    // Yes renames and No overwrites; any other answer, such as closing the box, cancels.
    switch (
        MessageService::current().showMessage(text(MainText::ExistsQuestionStart) + path + text(MainText::RenameEnd),
                                              ProgramIdentity::MessageTitle, MbExclamationYesNoCancel)) {
    case MessageAnswer::Yes:
        return ExistingOutputChoice::Rename;
    case MessageAnswer::No:
        return ExistingOutputChoice::Overwrite;
    default:
        return ExistingOutputChoice::Cancel;
    }
}

std::optional<QString> WindowQuestions::newOutputName(const QString& currentName) {
    // Repeats until the prompt is cancelled (nullopt) or gives a name without a slash; each
    // refused name is shown in the message before asking again, with the first name offered again.
    for (;;) {
        std::optional<QString> name = MessageService::current().inputText(text(MainText::NewNameCaption),
                                                                          text(MainText::NewNamePrompt), currentName);
        // The output stays in the destination folder: a name with a folder is asked for again.
        if (!name || !name->contains(u'/'))
            return name;
        MessageService::current().showMessage(OperationTextById(OperationText::NameWithFolder, m_language()).arg(*name),
                                              ProgramIdentity::MessageTitle, MbExclamationOk);
    }
}
