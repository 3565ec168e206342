/*
 * Builds the rejoin batch file's options from the settings' two delete flags and the language's
 * default texts. Those texts take the program's web address and a bare mail address for the same
 * language.
 */
#include "settings/RejoinBatchSettings.h"

#include "settings/SplitSettings.h"
#include "texts/MainTexts.h"
#include "texts/ProgramIdentity.h"

namespace {

// The bare address of the maker's mail link ("mailto:name@host?subject=..." gives "name@host").
QString MailAddress(Language language) {
    QString link =
        language == Language::German ? ProgramIdentity::FeedbackMailGerman : ProgramIdentity::FeedbackMailEnglish;
    // Strips the seven-character scheme, then keeps what comes before the first '?', or the whole
    // text when there is none.
    if (link.startsWith(QLatin1String("mailto:")))
        link.remove(0, 7);
    return link.section(u'?', 0, 0);
}

} // namespace

RejoinBatchOptions RejoinBatchOptionsFor(const SplitSettings& settings, Language language) {
    RejoinBatchOptions options;
    options.deleteParts = settings.batchDeleteParts;
    options.deleteItself = settings.batchDeleteItself;
    const QString& webAddress =
        language == Language::German ? ProgramIdentity::WebAddressGerman : ProgramIdentity::WebAddressEnglish;
    options.texts = defaultRejoinBatchTexts(language, webAddress.toStdString(), MailAddress(language).toStdString());
    return options;
}

std::vector<RejoinBatchTexts> RejoinBatchTextsOfEveryLanguage() {
    std::vector<RejoinBatchTexts> texts;
    // Default settings serve here, since only the texts are kept.
    for (const Language language : {Language::German, Language::English})
        texts.push_back(RejoinBatchOptionsFor(SplitSettings{}, language).texts);
    return texts;
}
