#include "dialogs/model/RejoinBatchSettings.h"

#include "components/core/MainTexts.h"
#include "components/core/ProgramIdentity.h"
#include "dialogs/model/SplitSettings.h"

namespace {

enum BatchTextId { WebAddress = 2, Banner = 6, WebLine = 7, KeyLine1 = 8, KeyLine2 = 9, KeyLine3 = 10 };

// The bare address of the maker's mail link ("mailto:name@host?subject=..." gives "name@host").
QString MailAddress(Language language) {
    QString link =
        language == Language::German ? ProgramIdentity::FeedbackMailGerman : ProgramIdentity::FeedbackMailEnglish;
    if (link.startsWith(QLatin1String("mailto:")))
        link.remove(0, 7);
    return link.section(u'?', 0, 0);
}

} // namespace

RejoinBatchOptions RejoinBatchOptionsFor(const SplitSettings& settings, Language language) {
    RejoinBatchOptions options;
    options.deleteParts = settings.batchDeleteParts;
    options.deleteItself = settings.batchDeleteItself;
    const auto text = [language](int id) { return TextById(id, language).toStdString(); };
    const std::string mail = MailAddress(language).toStdString();
    options.texts = defaultRejoinBatchTexts(language, text(WebAddress), mail);
    options.texts.bannerLine = text(Banner);
    options.texts.webLine = text(WebLine);
    options.texts.mailAddress = mail;
    options.texts.keyLine1 = text(KeyLine1);
    options.texts.keyLine2 = text(KeyLine2);
    options.texts.keyLine3 = text(KeyLine3);
    return options;
}

std::vector<RejoinBatchTexts> RejoinBatchTextsOfEveryLanguage() {
    std::vector<RejoinBatchTexts> texts;
    for (const Language language : {Language::German, Language::English})
        texts.push_back(RejoinBatchOptionsFor(SplitSettings{}, language).texts);
    return texts;
}
