/*
 * A rejoin shell script is written only when both batchFile and shellScript are set, and its
 * options reuse the batch delete flags and the language's default texts.
 */
#include "dialogs/model/RejoinScriptSettings.h"

#include "components/core/MainTexts.h"
#include "dialogs/model/SplitSettings.h"

bool WritesRejoinScript(const SplitSettings& settings) {
    return settings.batchFile && settings.shellScript;
}

RejoinScriptOptions RejoinScriptOptionsFor(const SplitSettings& settings, int languageCode) {
    return RejoinScriptOptions{settings.batchDeleteParts, settings.batchDeleteItself,
                               defaultRejoinScriptTexts(textLanguageOf(languageCode))};
}
