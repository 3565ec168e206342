/*
 * Carries a running operation's questions and file reports to the main window's message boxes and
 * status line, using the two callables it is handed for the language and the status text.
 */
#pragma once

#include "app/operations/OperationQuestions.h"

#include "engine/operation/Language.h"
#include "texts/MainTexts.h"

#include <functional>

// The boxes a running split, special split or join shows, in the main window's language.
class WindowQuestions : public OperationQuestions {
public:
    using LanguageSource = std::function<Language()>;
    using StatusSink = std::function<void(const QString&)>;

    // The language source is called for every text shown; showInStatus receives each current-file
    // text unchanged.
    WindowQuestions(LanguageSource language, StatusSink showInStatus);

    void showCurrentFile(const QString& text) override;
    bool confirmOverwrite(const QString& path) override;
    bool confirmUnprovenPartsLeft(const std::vector<std::string>& paths) override;
    void reportMissingPart(const QString& path) override;
    ExistingOutputChoice existingOutput(const QString& path) override;
    std::optional<QString> newOutputName(const QString& currentName) override;

private:
    // Looks up a main text in the current language.
    QString text(MainText text) const;

    LanguageSource m_language;
    StatusSink m_showInStatus;
};
