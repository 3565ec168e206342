/*
 * Gives the texts of splits made by lines, with the repeated CSV header, in German or English.
 * LineSplitTextById picks a TextPair from Texts by LineSplitText value, and the two helpers fill
 * it from a SplitResult and the chosen part size. The names of oversize parts are shortened by
 * ShortFileList, which the earlier-split texts share.
 */
#include "texts/LineSplitTexts.h"

#include "texts/EarlierSplitTexts.h"
#include "texts/TextPair.h"

#include <iterator>

namespace {

// Each entry is {German, English}, in the order of the LineSplitText values. The static_assert
// below checks only that the count matches, not the order.
constexpr TextPair Texts[] = {
    {u"Diese Teile sind größer als %2 Bytes: jedes enthält eine einzige Zeile, die länger ist, und wurde "
     u"nicht mitten in der Zeile getrennt:\n%1",
     u"These parts are larger than %2 bytes: each holds a single line that is longer, which was not cut:\n%1"},
    {u"Der erste Datensatz der CSV-Datei ist für eine Kopfzeile viel zu lang (mehr als 16 MiB), wohl wegen eines "
     u"Anführungszeichens, das nie geschlossen wird. Es wurde nichts geschrieben.",
     u"The first record of the CSV file is far too long for a header (over 16 MiB), most likely because of a "
     u"quote that is never closed. Nothing was written."},
    {u"Teile von %1 Bytes fassen die Kopfzeile und den ersten Datensatz nicht. Es wurde nichts geschrieben; "
     u"wählen Sie eine größere Teilgröße.",
     u"Parts of %1 bytes cannot hold the header and the first record. Nothing was written; choose a larger "
     u"part size."},
    {u"Es wurde keine Batch-Datei geschrieben: cmd kann die in jedem Teil wiederholte Kopfzeile nicht "
     u"weglassen, ohne Bytes zu verändern. Fügen Sie die Teile mit diesem Programm oder dem Skript zusammen.",
     u"No batch file was written: cmd cannot leave out the header repeated in every part without changing "
     u"bytes. Join the parts with this program or the script."},
    {u"'%1' gehört nicht zu den Teilen, die '%2' aufführt. Geben Sie einen Teil an; die übrigen findet das "
     u"Programm selbst.",
     u"'%1' is not one of the parts '%2' lists. Give one part; the program finds the others itself."},
    {u"Die Zeilen je Teil ('%1') sind keine ganze Zahl ab 1. Bitte prüfen Sie die Einstellungen.",
     u"The lines per part ('%1') are not a whole number of at least 1. Please check the settings."},
    {u"'%1' ist wie ein Teil einer CSV-Aufteilung benannt, aber keine Prüfsummendatei führt ihn als solchen auf "
     u"('%2' fehlt oder nennt ihn nicht). Ein Name allein beweist nichts: Es wurde nichts zusammengefügt.",
     u"'%1' is named like a part of a CSV split, but no checksum file lists it as one ('%2' is missing or does "
     u"not name it). A name alone proves nothing: nothing was joined."},
};

// One text per LineSplitText, in the enum's order.
static_assert(std::size(Texts) == static_cast<std::size_t>(LineSplitText::CsvPartWithoutSet) + 1);

} // namespace

// The enum value indexes Texts directly, and inLanguage picks the side for the language.
QString LineSplitTextById(LineSplitText text, Language language) {
    return inLanguage(Texts[static_cast<int>(text)], language);
}

// HeaderTooLong has no marker. SizeBelowFirstRecord gets partSize in %1, and None yields an empty
// QString.
QString LineRefusalText(const SplitResult& result, std::int64_t partSize, Language language) {
    switch (result.lineRefusal) {
    case LineSplitRefusal::HeaderTooLong:
        return LineSplitTextById(LineSplitText::HeaderTooLong, language);
    case LineSplitRefusal::SizeBelowFirstRecord:
        return LineSplitTextById(LineSplitText::SizeBelowFirstRecord, language).arg(partSize);
    case LineSplitRefusal::None:
        break;
    }
    return {};
}

// The first arg fills the lowest marker, %1, with the short list; the second fills the remaining
// %2 with the size. A partSize of 1000 reads "larger than 1000 bytes".
QString OversizePartsText(const SplitResult& result, std::int64_t partSize, Language language) {
    return LineSplitTextById(LineSplitText::OversizeParts, language)
        .arg(ShortFileList(result.oversizeParts, language))
        .arg(partSize);
}
