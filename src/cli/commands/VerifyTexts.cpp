/*
 * Holds the German and English wording of the verify command in one table and returns it by
 * VerifyText. The enumerator's value is the row index, so the rows must stay in enumerator order.
 * A new enumerator needs a new row and a larger array size.
 */
#include "cli/commands/VerifyTexts.h"

#include "texts/MainTexts.h"
#include "texts/TextPair.h"

#include <array>

namespace {

// One row per enumerator; %1 marks where arg() puts the reason or the path.
constexpr std::array<TextPair, 13> Texts{{
    {u"OK", u"OK"},
    {u"FEHLERHAFT", u"FAILED"},
    {u"fehlt", u"missing"},
    {u"FEHLERHAFT, nicht lesbar: %1", u"FAILED open or read: %1"},
    {u"'%1' ist keine Prüfsummendatei.", u"'%1' is not a checksum file."},
    {u"Alle Teildateien sind vorhanden und stimmen mit ihren Prüfsummen überein.",
     u"Every part is present and matches its checksum."},
    {u"Die Originaldatei ist vorhanden und stimmt mit ihrer Prüfsumme überein.",
     u"The original is present and matches its checksum."},
    {u"Weder alle Teildateien noch die Originaldatei sind vorhanden und richtig.",
     u"Neither every part nor the original is present and correct."},
    {u"Eine vorhandene Datei stimmt nicht mit ihrer Prüfsumme überein oder kann nicht gelesen werden.",
     u"A file that is present does not match its checksum or cannot be read."},
    {u"nicht in der Prüfsummendatei genannt", u"not named in the checksum file"},
    {u"Die Prüfsummendatei nennt nicht jede Teildatei im Ordner: Sie beschreibt diesen Satz nicht.",
     u"The checksum file does not name every part in the folder: it does not describe this set."},
    {u"Die Teildateien ergeben verbunden eine Datei, die mit der Prüfsumme des Originals übereinstimmt.",
     u"The parts join into a file that matches the original's checksum."},
    {u"Die Teildateien ergeben verbunden keine Datei, die mit der Prüfsumme des Originals übereinstimmt.",
     u"The parts do not join into a file that matches the original's checksum."},
}};

} // namespace

QString VerifyTextById(VerifyText text, Language language) {
    // The cast gives the row: VerifyText::Missing is 2, the third row.
    const TextPair& pair = Texts[static_cast<std::size_t>(text)];
    return inLanguage(pair, language);
}
