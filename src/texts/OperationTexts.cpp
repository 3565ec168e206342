/*
 * Turns operation outcomes into user messages in German or English. The texts sit in one constexpr
 * table whose position is an OperationText value, and a static_assert ties the table's length to
 * the enum's last member. OperationRefusalText and OperationFailureText read an OperationError's
 * kind, pick a text and fill its placeholders from the error's paths and the system reason; kinds
 * without their own text fall back to a general refusal or to the main table's write error.
 */
#include "texts/OperationTexts.h"

#include "texts/JoinTexts.h"
#include "texts/MainTexts.h"
#include "texts/SystemReasonText.h"
#include "texts/TextPair.h"

#include <iterator>

namespace {

// Entries follow OperationText's order exactly; inserting one here without the enum shifts every
// later message. The five "because ..." entries are fragments meant for UnsafeBatchName's %2,
// which is why they start in lower case and end without a full stop.
constexpr TextPair Texts[] = {
    {u"Die Datei '%1' ist eine der Dateien, die gelesen werden ('%2').\nEs wurde nichts geschrieben.",
     u"The file '%1' is one of the files being read ('%2').\nNothing was written."},
    {u"Es wurde keine Batch-Datei erstellt: Der Name '%1' kann nicht sicher in eine Batch-Datei "
     u"geschrieben werden,\n%2.\nDie Teildateien sind vollständig.",
     u"No batch file was written: the name '%1' cannot be written safely into a batch file,\n%2.\n"
     u"The parts are complete."},
    {u"Der Vorgang kann so nicht ausgeführt werden; es wurde nichts geschrieben.",
     u"The operation cannot be carried out as asked; nothing was written."},
    {u"Unter den Dateien wurde keine Teildatei erkannt.\nEs wurde nichts verbunden.",
     u"None of the files was recognised as a part.\nNothing was joined."},
    {u"'%1' und '%2' sind dieselbe Datei; die zweite Teildatei würde die erste überschreiben und wurde "
     u"nicht geschrieben.",
     u"'%1' and '%2' are the same file; the second part would overwrite the first and was not written."},
    {u"denn er enthält ein Anführungszeichen, das die Klammerung des Namens in Anführungszeichen beenden würde",
     u"because it holds a quotation mark, which would end the quotes around the name"},
    {u"denn er enthält * oder ?, die die Befehle als Platzhalter für andere Dateien lesen würden",
     u"because it holds * or ?, which the commands would read as wildcards for other files"},
    {u"denn er enthält einen umgekehrten Schrägstrich, den die Befehle als Ordnertrenner lesen würden",
     u"because it holds a backslash, which the commands would read as a folder separator"},
    {u"denn er enthält ein Steuerzeichen (etwa einen Zeilenumbruch oder Tabulator), das in keiner Befehlszeile "
     u"stehen kann",
     u"because it holds a control character (such as a line break or a tab), which cannot stand in a command "
     u"line"},
    {u"denn er enthält ein Zeichen, das die Codepage 850 der Windows-Eingabeaufforderung nicht kennt",
     u"because it holds a character that code page 850, the one of the Windows command prompt, lacks"},
    {u"Es fehlen Teildateien: %1\n\nMöchten Sie die vorhandenen Teildateien trotzdem verbinden?\n"
     u"(NEIN beendet den Vorgang, ohne etwas zu schreiben.)",
     u"Parts are missing: %1\n\nDo you want to join the parts that are there anyway?\n"
     u"(NO ends the process without writing anything.)"},
    {u"Nicht verbunden, da es keine Teildateien sind, sondern Stapel-, Skript- oder Prüfsummendateien "
     u"neben ihnen: %1",
     u"Not joined, as they are not parts but batch, script or checksum files beside them: %1"},
    {u"Die Datei endet vor der ersten Dateiposition.\nEs wurde keine Datei erstellt.",
     u"The file ends before the first fileposition.\nNo file was written."},
    {u"Der Name '%1' enthält einen Ordner.\nGeben Sie einen Dateinamen ohne \"/\" ein.",
     u"The name '%1' holds a folder.\nPlease enter a file name without \"/\"."},
    {u"Die Teildateien konnten nicht gesucht werden: '%1' lässt sich nicht lesen (%2).\nEs wurde nichts verbunden.",
     u"The parts could not be looked for: '%1' cannot be read (%2).\nNothing was joined."},
    {u"Der Zielordner '%1' kann nicht verwendet werden: %2.\nEs wurde nichts geschrieben.",
     u"The destination folder '%1' cannot be used: %2.\nNothing was written."},
    {u"Der Teil '%1' ist beim Zurücklesen vom Laufwerk nicht mehr, was geschrieben wurde: Das Laufwerk "
     u"hat Bytes verloren oder verändert (es kann defekt sein oder weniger Platz haben, als es angibt).\n"
     u"Die Trennung ist fehlgeschlagen; die Teile bleiben, wie sie sind.",
     u"The part '%1', read back from the drive, is not what was written: the drive lost or changed bytes "
     u"(it may be faulty, or have less room than it claims).\nThe split failed; the parts are left as they are."},
};

// One text per OperationText, in the enum's order.
static_assert(std::size(Texts) == static_cast<std::size_t>(OperationText::WrittenPartDiffers) + 1);

} // namespace

QString OperationTextById(OperationText text, Language language) {
    // The enum value is used directly as the index, so text must be one of the declared members;
    // inLanguage then gives the pair's entry for the language.
    const TextPair& pair = Texts[static_cast<int>(text)];
    return inLanguage(pair, language);
}

QString OperationRefusalText(const OperationError& error, Language language) {
    // Both paths are converted up front; each case uses only the ones its text needs.
    const QString path = QString::fromStdString(error.path);
    const QString other = QString::fromStdString(error.inputPath);
    switch (error.kind) {
    case OperationError::Kind::OutputIsInput:
        // The two-argument arg fills %1 and %2 in one pass, so a path that itself holds "%2" is
        // left as it is rather than replaced again.
        return OperationTextById(OperationText::OutputIsInput, language).arg(path, other);
    case OperationError::Kind::SameOutputTwice:
        // The order is reversed: inputPath fills %1, the earlier output, and path fills %2, the
        // later output that names the same file.
        return OperationTextById(OperationText::SameOutputTwice, language).arg(other, path);
    default:
        // Any other refusal kind gets the general text, which names no path.
        return OperationTextById(OperationText::InvalidRequest, language);
    }
}

QString OperationFailureText(const OperationError& error, Language language) {
    const QString path = QString::fromStdString(error.path);
    // Worked out before the switch, though only the DestinationFolder case and the fallback use
    // it.
    const QString reason = SystemReasonText(error.systemError, language);
    switch (error.kind) {
    case OperationError::Kind::ReadFailed:
        // Read failures are left wholly to readFailureText, which gets the error itself rather
        // than the path and reason made here.
        return readFailureText(error, language);
    case OperationError::Kind::DestinationFolder:
        return OperationTextById(OperationText::DestinationUnusable, language).arg(path, reason);
    case OperationError::Kind::WrittenPartDiffers:
        // The text has a single placeholder, so no system reason is added.
        return OperationTextById(OperationText::WrittenPartDiffers, language).arg(path);
    default:
        // Every other kind: the main table's write error, a line break, then the path and the
        // reason, for example "...than try again." followed by a line "/mnt/usb/a.001: " and the
        // reason text.
        return TextById(MainText::WriteError, language) + u'\n' + path + QStringLiteral(": ") + reason;
    }
}
