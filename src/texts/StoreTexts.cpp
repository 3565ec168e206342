/*
 * Builds the German or English messages shown when the settings store cannot be saved or read.
 * pick chooses one of two UTF-16 literals by language, and reasonText and saveReasonText choose
 * the reason that goes in parentheses, preferring the program's own phrase over the system's text.
 * The three public functions put the store's path and that reason into a sentence.
 */
#include "texts/StoreTexts.h"

#include "texts/MainTexts.h"

namespace {

QString pick(Language language, const char16_t* german, const char16_t* english) {
    return QString::fromUtf16(language == Language::German ? german : english);
}

// A non-regular file takes precedence over systemReason, which is passed through unchanged and may
// be empty.
QString reasonText(bool notRegularFile, const QString& systemReason, Language language) {
    if (notRegularFile)
        return pick(language, u"das ist keine gewöhnliche Datei", u"it is not a regular file");
    return systemReason;
}

QString saveReasonText(const TBRegWriteFailure& failure, Language language) {
    // Checked first, so an incomplete read and write is reported even when a system reason or the
    // non-regular flag is also set.
    if (failure.valuesNotKept)
        return pick(language, u"die Einstellungen ließen sich nicht vollständig lesen und schreiben",
                    u"the settings could not be read and written in full");
    return reasonText(failure.storeNotRegularFile, failure.systemReason, language);
}

} // namespace

QString StoreFailureText(const TBRegWriteFailure& failure, Language language) {
    const QString reason = saveReasonText(failure, language);
    // Exactly one failed name gives the sentence that names it; zero or several names give the
    // general sentence without names.
    if (failure.valueNames.size() == 1)
        return pick(language, u"Die Einstellung '%1' konnte nicht in '%2' gespeichert werden (%3).",
                    u"The setting '%1' could not be saved in '%2' (%3).")
            .arg(failure.valueNames.front(), failure.storePath, reason);
    return pick(language, u"Die Einstellungen konnten nicht in '%1' gespeichert werden (%2).",
                u"The settings could not be saved in '%1' (%2).")
        .arg(failure.storePath, reason);
}

QString StoreReadFailedText(const QString& storePath, const SettingsFileRead& read, Language language) {
    QString reason = reasonText(read.state == SettingsFileRead::State::NotRegularFile, read.systemReason, language);
    // Unlike StoreReadProblemText, an empty reason is replaced here, so the parentheses are never
    // left empty.
    if (reason.isEmpty())
        reason = pick(language, u"sie ließen sich nicht vollständig lesen", u"they could not be read in full");
    return pick(language, u"Die Einstellungen in '%1' können nicht gelesen werden (%2).\nEs wurde nichts getan.",
                u"The settings in '%1' cannot be read (%2).\nNothing was done.")
        .arg(storePath, reason);
}

QString StoreReadProblemText(const QString& storePath, const SettingsFileRead& read, Language language) {
    const QString reason =
        reasonText(read.state == SettingsFileRead::State::NotRegularFile, read.systemReason, language);
    return pick(language,
                u"Die Einstellungen in '%1' können nicht gelesen werden (%2).\n"
                u"Es gelten die Voreinstellungen, und Änderungen werden dort nicht gespeichert.",
                u"The settings in '%1' cannot be read (%2).\nThe defaults apply, and changes are not saved there.")
        .arg(storePath, reason);
}
