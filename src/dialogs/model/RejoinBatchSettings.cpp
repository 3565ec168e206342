/*
 * Builds the options of the rejoin batch file from the split settings and a language code. The two
 * delete flags are copied from the settings, and the texts come from defaultRejoinBatchTexts with
 * the program's web address and bare mail address in that language.
 * RejoinBatchTextsOfEveryLanguage gathers those texts for German and for English.
 */
#include "dialogs/model/RejoinBatchSettings.h"

#include "components/core/MainTexts.h"
#include "components/core/ProgramIdentity.h"
#include "dialogs/model/SplitSettings.h"

namespace {

// The bare address of the maker's mail link ("mailto:name@host?subject=..." gives "name@host").
QString MailAddress(int languageCode) {
    // Only the German code picks the German link; every other code gets the English one.
    QString link =
        languageCode == LanguageGerman ? ProgramIdentity::FeedbackMailGerman : ProgramIdentity::FeedbackMailEnglish;
    // Seven is the length of "mailto:".
    if (link.startsWith(QLatin1String("mailto:")))
        link.remove(0, 7);
    // Everything before the first "?", or the whole text when it has none.
    return link.section(u'?', 0, 0);
}

} // namespace

RejoinBatchOptions RejoinBatchOptionsFor(const SplitSettings& settings, int languageCode) {
    RejoinBatchOptions options;
    options.deleteParts = settings.batchDeleteParts;
    options.deleteItself = settings.batchDeleteItself;
    const QString& webAddress =
        languageCode == LanguageGerman ? ProgramIdentity::WebAddressGerman : ProgramIdentity::WebAddressEnglish;
    options.texts = defaultRejoinBatchTexts(textLanguageOf(languageCode), webAddress.toStdString(),
                                            MailAddress(languageCode).toStdString());
    return options;
}

std::vector<RejoinBatchTexts> RejoinBatchTextsOfEveryLanguage() {
    std::vector<RejoinBatchTexts> texts;
    // Default settings are enough, since only the texts are kept; German comes first, then
    // English.
    for (const int language : {LanguageGerman, LanguageEnglish})
        texts.push_back(RejoinBatchOptionsFor(SplitSettings{}, language).texts);
    return texts;
}
