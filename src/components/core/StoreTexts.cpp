/*
 * Builds the user-facing messages about the settings store, in German for LanguageGerman and in
 * English for any other language code. Each message puts a reason in parentheses, chosen in a
 * fixed order: values that could not be kept, then a store that is not a regular file, then the
 * system's own reason text. The public functions differ in how the message is framed: a failed
 * save, a failed read that stops the action, or a failed read after which defaults apply.
 */
#include "components/core/StoreTexts.h"

#include "components/core/MainTexts.h"

namespace {

// Only LanguageGerman selects German, so an unknown code falls back to English.
QString pick(int languageCode, const char16_t* german, const char16_t* english) {
    return QString::fromUtf16(languageCode == LanguageGerman ? german : english);
}

// A store that is not a regular file overrides the system reason; otherwise the system reason is
// returned as given, even when it is empty.
QString reasonText(bool notRegularFile, const QString& systemReason, int languageCode) {
    if (notRegularFile)
        return pick(languageCode, u"das ist keine gewöhnliche Datei", u"it is not a regular file");
    return systemReason;
}

// Values that could not be read and written in full take precedence over every file-level reason.
QString saveReasonText(const TBRegWriteFailure& failure, int languageCode) {
    if (failure.valuesNotKept)
        return pick(languageCode, u"die Einstellungen ließen sich nicht vollständig lesen und schreiben",
                    u"the settings could not be read and written in full");
    return reasonText(failure.storeNotRegularFile, failure.systemReason, languageCode);
}

} // namespace

QString StoreFailureText(const TBRegWriteFailure& failure, int languageCode) {
    const QString reason = saveReasonText(failure, languageCode);
    // A single failed value is named. Value names {"Width"} give "The setting 'Width' could not be
    // saved in '<storePath>' (<reason>)."; zero or several names use the general sentence.
    if (failure.valueNames.size() == 1)
        return pick(languageCode, u"Die Einstellung '%1' konnte nicht in '%2' gespeichert werden (%3).",
                    u"The setting '%1' could not be saved in '%2' (%3).")
            .arg(failure.valueNames.front(), failure.storePath, reason);
    return pick(languageCode, u"Die Einstellungen konnten nicht in '%1' gespeichert werden (%2).",
                u"The settings could not be saved in '%1' (%2).")
        .arg(failure.storePath, reason);
}

QString StoreReadFailedText(const QString& storePath, const SettingsFileRead& read, int languageCode) {
    QString reason = reasonText(read.state == SettingsFileRead::State::NotRegularFile, read.systemReason, languageCode);
    // An empty reason is replaced with a general one, so the parentheses never stand empty.
    if (reason.isEmpty())
        reason = pick(languageCode, u"sie ließen sich nicht vollständig lesen", u"they could not be read in full");
    return pick(languageCode, u"Die Einstellungen in '%1' können nicht gelesen werden (%2).\nEs wurde nichts getan.",
                u"The settings in '%1' cannot be read (%2).\nNothing was done.")
        .arg(storePath, reason);
}

// Used when the store cannot be read but the program goes on: the second line tells the user that
// the defaults apply and that nothing is saved to that file.
QString StoreReadProblemText(const QString& storePath, const SettingsFileRead& read, int languageCode) {
    const QString reason =
        reasonText(read.state == SettingsFileRead::State::NotRegularFile, read.systemReason, languageCode);
    return pick(languageCode,
                u"Die Einstellungen in '%1' können nicht gelesen werden (%2).\n"
                u"Es gelten die Voreinstellungen, und Änderungen werden dort nicht gespeichert.",
                u"The settings in '%1' cannot be read (%2).\nThe defaults apply, and changes are not saved there.")
        .arg(storePath, reason);
}
