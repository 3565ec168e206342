/*
 * Holds the main window's fixed texts in German and English in one table built on first use, and
 * looks them up by number. TextById turns a number from 1 to 32 into the index number minus one
 * and returns the German or the English column; the MainText overload only casts its enum, whose
 * values are those numbers. Entries 6 to 10 are not written out here but taken from the default
 * batch file texts, so the table and the batch file say the same words.
 */
#include "texts/MainTexts.h"

#include "engine/rejoin/RejoinBatchTexts.h"
#include "texts/ProgramIdentity.h"

#include <array>

namespace {
// One table entry: the same text in German and in English, in that order, as the brace lists below
// give them.
struct TextPair {
    QString german;
    QString english;
};

// The batch file's own lines, shown in the table under their numbers; the batch file is written
// from the same texts.
TextPair batchLine(std::string RejoinBatchTexts::*line) {
    // Builds the whole default batch text set for one language, passing that language's web
    // address and an empty third argument, and keeps only the member the pointer names; the other
    // members are thrown away.
    const auto lineIn = [line](Language language, const QString& webAddress) {
        return QString::fromStdString(defaultRejoinBatchTexts(language, webAddress.toStdString(), {}).*line);
    };
    // German first, to match the member order of TextPair.
    return {lineIn(Language::German, ProgramIdentity::WebAddressGerman),
            lineIn(Language::English, ProgramIdentity::WebAddressEnglish)};
}

// Kept word for word, misspellings included: users and their batch files know these texts.
const std::array<TextPair, 32>& mainTexts() {
    // A function-local static: the array is built once, on the first call, and every later call
    // returns the same object, so the batch lines are computed only once. An entry's position is
    // its text's number minus one; adding or moving an entry renumbers every text after it and
    // must go with a change to MainText and to the array size.
    static const std::array<TextPair, 32> texts{{
        {QStringLiteral("dd.mm.yy hh:nn"), QStringLiteral("mm.dd.yy hh:nn")},
        {ProgramIdentity::WebAddressGerman, ProgramIdentity::WebAddressEnglish},
        {QStringLiteral("Die Datei muß mindestens in 2 Teildateien geteilt werden.\n"
                        "Bitte überprüfen Sie die Einstellungen."),
         QStringLiteral("File mußt be splitted in 2 or more files.\nPlease check the settings.")},
        {QStringLiteral("Die Datei '"), QStringLiteral("The file '")},
        {QStringLiteral("' existiert bereits.\n"
                        "Möchten Sie fortfahren und diese sowie alle weiteren Dateien überschreiben?"),
         QStringLiteral("' allready exists.\nDo you want to proceed and overwrite this and all following files?")},
        batchLine(&RejoinBatchTexts::bannerLine),
        batchLine(&RejoinBatchTexts::webLine),
        batchLine(&RejoinBatchTexts::keyLine1),
        batchLine(&RejoinBatchTexts::keyLine2),
        batchLine(&RejoinBatchTexts::keyLine3),
        {QStringLiteral("Datei(en) hinzufügen"), QStringLiteral("Add file(s)")},
        {QStringLiteral("Möchten Sie "), QStringLiteral("Do you really want to delete ")},
        {QStringLiteral(" Datei wirklich aus der Liste löschen?"), QStringLiteral("  file from list?")},
        {QStringLiteral("Möchten Sie alle "), QStringLiteral("Do you really want to delete all ")},
        {QStringLiteral(" Dateien wirklich aus der Liste löschen?"), QStringLiteral(" files from list?")},
        {ProgramIdentity::Name, ProgramIdentity::Name},
        {ProgramIdentity::Version, ProgramIdentity::Version},
        {ProgramIdentity::MessageTitle, ProgramIdentity::MessageTitle},
        {QStringLiteral(" Datei(en) gewählt"), QStringLiteral(" File(s) selected")},
        {QStringLiteral(" Datei(en) in der Liste"), QStringLiteral(" File(s) in list")},
        {QStringLiteral("' existiert bereits.\n\nMöchten Sie einen neuen Namen wählen?\n"
                        "(NEIN überschreibt die bestehende Datei, ABBRECHEN bricht den Vorgang ab.)"),
         QStringLiteral("' allready exists.\n\nDo you want to rename the file?\n"
                        "(NO overwrites the existing file, CANCEL stops the process.)")},
        {QStringLiteral("Geben Sie einen neuen Dateinamen ein"), QStringLiteral("Enter a new filename")},
        {QStringLiteral("Name"), QStringLiteral("Name")},
        {QStringLiteral("Datei '"), QStringLiteral("File '")},
        {QStringLiteral("' existiert nicht.\nDatei wurde ausgelassen."),
         QStringLiteral("' not found.\nThis file was skipped.")},
        {QStringLiteral("Fehler"), QStringLiteral("Error")},
        {QStringLiteral("Der Vorgang wurde abgebrochen.\n"
                        "Die Dateien sind höchstwahrscheinlich nicht korrekt/vollständig.\n\n"
                        "Bitte wiederholen Sie den Vorgang!"),
         QStringLiteral("Process was canceled by user.\nThe files cannot be created corretly.\n\n"
                        "Please repeat the process")},
        {QStringLiteral("Möchten Sie die komplette Dateiliste löschen?"),
         QStringLiteral("Do you really want to clear the whole list?")},
        {ProgramIdentity::FeedbackMailGerman, ProgramIdentity::FeedbackMailEnglish},
        // The refusal is shown in the language the user asked for, hence the swapped columns.
        {QStringLiteral("You cannot change the language while there are files in the list!"),
         QStringLiteral("Sie können die Sprache nicht ändern, solange Dateien in der Liste sind!")},
        {QStringLiteral("Nicht genügend Speicherplatz auf dem Ziellaufwerk."),
         QStringLiteral("There is not enough free disk space on the destination drive.")},
        {QStringLiteral("Beim Speichern der Datei ist ein Fehler aufgetreten.\n"
                        "Überprüfen Sie ob das Ziellaufwerk verfügbar ist\n"
                        "und ob genug Speicherplatz vorhanden ist und versuchen\nSie es erneut."),
         QStringLiteral("An Error occured while writing the current file.\n"
                        "Please check if destination drive is ready and if\n"
                        "there is enough space on it than try again.")},
    }};
    return texts;
}
} // namespace

QString TextById(int id, Language language) {
    // Numbers outside 1 to 32, such as 0, a negative one or 33, return an empty QString rather
    // than reading past the array; the cast avoids comparing a signed id with the unsigned size.
    if (id < 1 || id > static_cast<int>(mainTexts().size()))
        return {};
    // Example: id 26 gives index 25, the pair "Fehler" and "Error".
    const TextPair& pair = mainTexts()[static_cast<std::size_t>(id - 1)];
    // Any language other than German gets the English column.
    return language == Language::German ? pair.german : pair.english;
}

QString TextById(MainText text, Language language) {
    // Relies on each MainText value being its table number, so MainText::WriteError, 32, reaches
    // the last entry.
    return TextById(static_cast<int>(text), language);
}
