/*
 * Supplies the warnings and questions about files from an earlier split found in the destination
 * folder, in German and English. UnprovenFilesText picks one of four texts for files with no proof
 * of origin, based on whether any of them is a recovery file and whether the user is asked or
 * refused. ShortFileList builds a capped list of names, and EarlierSplitTextWithFiles puts it into
 * the chosen text's %1.
 */
#include "texts/EarlierSplitTexts.h"

#include "texts/TextPair.h"

#include <algorithm>
#include <iterator>

namespace {

// Enough names to recognise them; the rest only counted, so a box stays on the screen.
constexpr std::size_t NamesShown = 10;

// The entries follow the enum's order; the static_assert below checks only their count, so a
// reordering must change both lists together.
constexpr TextPair Texts[] = {
    {u"Von einer früheren Aufteilung derselben Datei wurden entfernt (ihre Prüfsummendatei weist sie als "
     u"von diesem Programm geschrieben aus):\n%1",
     u"Removed from an earlier split of the same file (its checksum file proves this program wrote them):\n%1"},
    {u"Diese Dateien sind benannt wie Teile oder Begleitdateien einer früheren Aufteilung, doch nichts belegt, "
     u"dass dieses Programm sie geschrieben hat; sie wurden nicht verändert:\n%1\n"
     u"Ein späteres Zusammenfügen in diesem Ordner könnte solche Teile mit aufnehmen, und eine alte "
     u"Batch-Datei, ein altes Skript oder eine alte Prüfsummendatei beschreibt nicht die neuen Teile. "
     u"Verschieben oder löschen Sie sie selbst, wenn Sie sie nicht brauchen.",
     u"These files are named like parts or companion files of an earlier split, but nothing proves this "
     u"program wrote them; they were left as they are:\n%1\n"
     u"A later join in this folder could take such parts in, and an old batch file, script or checksum file "
     u"does not describe the new parts. Move or delete them yourself if you do not need them."},
    {u"Im Zielordner liegen Dateien, die wie weitere Teile dieser Aufteilung benannt sind, doch nichts "
     u"belegt, dass sie von einer früheren Aufteilung dieses Programms stammen:\n%1\n"
     u"Sie bleiben unverändert. Da keine Prüfsummendatei geschrieben wird, könnte ein späteres "
     u"Zusammenfügen sie als Teile mit aufnehmen.\n\nMöchten Sie trotzdem aufteilen?\n"
     u"(NEIN beendet den Vorgang, ohne etwas zu schreiben.)",
     u"The destination folder holds files named like further parts of this split, and nothing proves they "
     u"come from an earlier split by this program:\n%1\n"
     u"They will be left as they are. As no checksum file is written, a later join could take them in as "
     u"parts.\n\nDo you want to split anyway?\n(NO ends the process without writing anything.)"},
    {u"Im Zielordner liegen Dateien, die wie weitere Teile dieser Aufteilung benannt sind, doch nichts "
     u"belegt, dass sie von einer früheren Aufteilung dieses Programms stammen:\n%1\n"
     u"Ohne Prüfsummendatei könnte ein späteres Zusammenfügen sie als Teile mit aufnehmen. Es wurde nichts "
     u"geschrieben.\nGeben Sie --checksums an, oder verschieben Sie diese Dateien.",
     u"The destination folder holds files named like further parts of this split, and nothing proves they "
     u"come from an earlier split by this program:\n%1\n"
     u"Without a checksum file a later join could take them in as parts. Nothing was written.\n"
     u"Add --checksums, or move those files elsewhere."},
    {u"Das Skript '%1' konnte nicht ausführbar gemacht werden: %2\nEs lässt sich mit \"sh\" ausführen.",
     u"The script '%1' could not be made executable: %2\nIt runs with \"sh\" all the same."},
    {u"Im Zielordner liegen Wiederherstellungsdateien einer früheren Aufteilung, und nichts belegt, dass "
     u"sie die Teile beschreiben, die diese geschrieben hat:\n%1\n"
     u"Neben den neuen Teilen beschrieben sie andere Daten; eine Reparatur könnte neue Teile auf alte "
     u"zurücksetzen.\n\nMöchten Sie trotzdem aufteilen?\n(NEIN beendet den Vorgang, ohne etwas zu schreiben.)",
     u"The destination folder holds recovery files of an earlier split, and nothing proves they describe the "
     u"parts it wrote:\n%1\n"
     u"Beside the new parts they would describe other bytes; a repair could turn new parts back into old ones."
     u"\n\nDo you want to split anyway?\n(NO ends the process without writing anything.)"},
    {u"Im Zielordner liegen Wiederherstellungsdateien einer früheren Aufteilung, und nichts belegt, dass "
     u"sie die Teile beschreiben, die diese geschrieben hat:\n%1\n"
     u"Neben den neuen Teilen beschrieben sie andere Daten. Es wurde nichts geschrieben.\n"
     u"Geben Sie --recovery N oder --recovery P% an, damit die Aufteilung eigene schreibt, oder verschieben Sie "
     u"diese Dateien.",
     u"The destination folder holds recovery files of an earlier split, and nothing proves they describe the "
     u"parts it wrote:\n%1\n"
     u"Beside the new parts they would describe other bytes. Nothing was written.\n"
     u"Add --recovery N or --recovery P% so that the split writes its own, or move those files elsewhere."},
    {u"… und %1 weitere (%2 Dateien)", u"… and %1 more (%2 files)"},
};

// One text per EarlierSplitText, in the enum's order.
static_assert(std::size(Texts) == static_cast<std::size_t>(EarlierSplitText::MoreFiles) + 1);

} // namespace

// The enum's value is the index into Texts.
QString EarlierSplitTextById(EarlierSplitText text, Language language) {
    return inLanguage(Texts[static_cast<int>(text)], language);
}

// A single path ending in ".par2" is enough to choose the recovery texts. The match is
// case-sensitive, so "X.PAR2" does not count. With question set, the texts end in a split-anyway
// prompt; otherwise they report that nothing was written and name the command-line options.
EarlierSplitText UnprovenFilesText(const std::vector<std::string>& paths, bool question) {
    const bool recovery =
        std::any_of(paths.begin(), paths.end(), [](const std::string& path) { return path.ends_with(".par2"); });
    if (recovery)
        return question ? EarlierSplitText::UnprovenRecoveryQuestion : EarlierSplitText::UnprovenRecoveryRefused;
    return question ? EarlierSplitText::UnprovenPartsQuestion : EarlierSplitText::UnprovenPartsRefused;
}

// For example, 13 names give the first 10, one per line, then "… and 3 more (13 files)".
QString ShortFileList(const std::vector<std::string>& names, Language language) {
    QString list;
    // Only the first NamesShown names are written; the rest are only counted in the line below.
    for (std::size_t i = 0; i < names.size() && i < NamesShown; ++i)
        list += QString::fromStdString(names[i]) + u'\n';
    // The first arg fills %1 with the names left out, and the second fills %2 with the total.
    if (names.size() > NamesShown)
        list += EarlierSplitTextById(EarlierSplitText::MoreFiles, language)
                    .arg(names.size() - NamesShown)
                    .arg(names.size()) +
                u'\n';
    // Removes the newline after the last line; for an empty list the text stays empty.
    list.chop(1);
    return list;
}

// The capped list fills the text's %1, so the text should have %1 as its only placeholder.
QString EarlierSplitTextWithFiles(EarlierSplitText text, const std::vector<std::string>& names, Language language) {
    return EarlierSplitTextById(text, language).arg(ShortFileList(names, language));
}
