/*
 * The script is written only when batchFile and shellScript are both on; its options reuse the
 * batch file's two delete flags with the language's default script texts.
 */
#include "settings/RejoinScriptSettings.h"

#include "settings/SplitSettings.h"
#include "texts/MainTexts.h"

bool WritesRejoinScript(const SplitSettings& settings) {
    return settings.batchFile && settings.shellScript;
}

RejoinScriptOptions RejoinScriptOptionsFor(const SplitSettings& settings, Language language) {
    return RejoinScriptOptions{settings.batchDeleteParts, settings.batchDeleteItself,
                               defaultRejoinScriptTexts(language)};
}
