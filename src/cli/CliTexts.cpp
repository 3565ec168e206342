/*
 * Keeps the tool's own messages as German and English pairs and recognises yes and no answers in
 * either language. CliText indexes the table by the numeric value of CliMessage and lets
 * inLanguage pick the side. The table's order must therefore follow the enum's declaration one for
 * one, and its size of 18 must equal the number of enumerators.
 */
#include "cli/CliTexts.h"

#include "texts/TextPair.h"

#include <array>

namespace {

// Entry i belongs to enumerator i. The placeholders %1 and %2 are left for the caller's
// QString::arg, as existingOutput does with ExistsNamedByCrc. The first entry starts with an
// apostrophe because refuse() appends it straight after ExistsQuestionStart and the path.
constexpr std::array<TextPair, 18> Messages{{
    {u"' existiert bereits, und ohne Terminal kann nicht nachgefragt werden.\n"
     u"Mit -y wird sie überschrieben.",
     u"' already exists, and without a terminal there is no one to ask.\nGive -y to overwrite it."},
    {u"Die Dateiposition %1 liegt nicht vor dem Dateiende (%2 Bytes).",
     u"The position %1 does not lie before the end of the file (%2 bytes)."},
    {u"Die Dateipositionen müssen aufsteigen: %1 folgt auf %2.", u"The positions must rise: %1 follows %2."},
    {u"Die Längen ergeben zusammen %1 Bytes und erreichen damit das Dateiende (%2 Bytes).",
     u"The lengths add up to %1 bytes and so reach the end of the file (%2 bytes)."},
    {u"Die Längen ergeben zusammen mehr als %1 Bytes und erreichen damit das Dateiende.",
     u"The lengths add up to more than %1 bytes and so reach the end of the file."},
    {u" [j/N] ", u" [y/N] "},
    {u" [j/n/A] ", u" [y/n/C] "},
    {u"Es fehlen Teildateien: %1\nEs wurde nichts verbunden; mit --order listed werden genau die angegebenen "
     u"Dateien verbunden.",
     u"Parts are missing: %1\nNothing was joined; with --order listed exactly the files given are joined."},
    {u"Standardeingabe", u"standard input"},
    {u"Standardausgabe", u"standard output"},
    {u"Die Einstellungen trennen nach Anzahl der Teile, doch die Größe der Standardeingabe zeigt sich erst an "
     u"ihrem Ende. Mit -s oder -p die Teilgröße angeben.",
     u"The settings split into a number of parts, but the size of standard input shows only at its end. Give "
     u"the part size with -s or -p."},
    {u"Die Standardeingabe war leer; es wurde nichts geschrieben.", u"Standard input was empty; nothing was written."},
    {u"Die bisher auf die Standardausgabe geschriebenen Bytes sind falsch; verwenden Sie sie nicht.",
     u"The bytes written to standard output so far are wrong; do not use them."},
    {u"Das Programm, das die Standardausgabe las, hat vor dem Ende aufgehört (Broken pipe); die Verbindung ist "
     u"unvollständig. Die Teile bleiben.",
     u"The program reading standard output quit before the end (Broken pipe); the join is incomplete. The parts "
     u"are kept."},
    {u"Mit --order listed werden genau die angegebenen Dateien verbunden.",
     u"With --order listed exactly the files given are joined."},
    {u"Der Name '%1' aus der .crc-Datei ist kein einfacher Name außerhalb des Satzes; verbunden wird in '%2'.",
     u"The name '%1' in the .crc file is no plain name outside the set; the join writes '%2'."},
    {u"'%1' existiert bereits. Der Name stammt aus einer .crc-Datei, nicht von Ihnen: Die Datei wird nur "
     u"ersetzt, wenn Sie sie mit -o nennen oder die Frage am Terminal beantworten (-y genügt nicht). Es wurde "
     u"nichts verbunden.",
     u"'%1' already exists. Its name comes from a .crc file, not from you: the file is replaced only when you "
     u"name it with -o or answer the question on a terminal (-y is not enough). Nothing was joined."},
    {u"Die Standardausgabe ist geschlossen; es wurde nichts verbunden.",
     u"Standard output is closed; nothing was joined."},
}};

} // namespace

QString CliText(CliMessage message, Language language) {
    // Reordering the enum without the same change here would shift every message after the moved
    // one.
    const TextPair& pair = Messages[static_cast<std::size_t>(message)];
    return inLanguage(pair, language);
}

bool IsYesAnswer(const QString& answer) {
    // Trimming and lower-casing first means 'Yes ', 'J' and ' ja' all count, while 'yep' does not.
    const QString word = answer.trimmed().toLower();
    return word == u"y" || word == u"yes" || word == u"j" || word == u"ja";
}

bool IsNoAnswer(const QString& answer) {
    // Matched the same way as yes. Text that matches neither, an empty line included, is left to
    // the caller, and CliHost::ask then falls back to its default.
    const QString word = answer.trimmed().toLower();
    return word == u"n" || word == u"no" || word == u"nein";
}
