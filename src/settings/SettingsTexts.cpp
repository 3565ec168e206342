/*
 * Holds the settings dialog's texts as German and English pairs and hands out one side by language
 * through inLanguage. Messages are found by a 1-based number and captions by the dialog
 * component's name in a linear search. Size choices are found by size index and delimiter texts by
 * CsvDelimiter's value. The panel's line-choice text is found by a choice worked out from the
 * settings, then filled with rows and delimiter. A number, index or name outside a table gives an
 * empty text.
 */
#include "settings/SettingsTexts.h"

#include "core/QtNumberText.h"
#include "texts/TextPair.h"

#include <array>

namespace SettingsTexts {
namespace {

// A dialog component's name with its two texts; Caption matches the name exactly.
struct CaptionEntry {
    const char16_t* component;
    TextPair text;
};

// Position plus one is the number TextById takes: 1 is the first entry and 6 the last.
constexpr std::array<TextPair, 6> Messages{{
    {u"Keine Datei", u"No file"},
    {u"Zu viele Dateien", u"Too many files"},
    {u"1 (Minimum 2!)", u"1 (minimum 2!)"},
    {u"Gleiche Größe wie Orginal!", u"Same size as orginal!"},
    {u"Größer als Orginal!", u"Larger than orginal!"},
    {u"Illegale Eingabe", u"Illegal Syntax"},
}};

// The declared size equals the number of entries. Adding a caption means raising it, since more
// initializers than elements do not compile.
constexpr std::array<CaptionEntry, 46> Captions{{
    {u"Form2", {u"Einstellungen", u"Settings"}},
    {u"SpeedButton1", {u"&Ok", u"&Ok"}},
    {u"SpeedButton2", {u"A&bbrechen", u"&Cancel"}},
    {u"TabSheet1", {u"Trennen von Dateien", u"Splitting of files"}},
    {u"GroupBox1", {u" Größe :", u" Size :"}},
    {u"GroupBox4", {u"Anzahl der Dateien : ", u"Number of files : "}},
    {u"GroupBox6", {u"Trenn-Modus : ", u"Split Mode : "}},
    {u"RadioButton1", {u"Nach Größe", u"Use Size of files"}},
    {u"RadioButton2", {u"Nach Anzahl", u"Use Number of files"}},
    {u"RowsModeButton", {u"Nach Zeilen", u"Use Lines per file"}},
    {u"RowsGroup", {u"Zeilen je Teildatei : ", u"Lines per file : "}},
    {u"RowsHint", {u"(CSV: Datensätze ohne die Kopfzeile)", u"(CSV: records besides the header)"}},
    {u"CheckBox1", {u"Batch-Datei erstellen", u"Create Batch-file"}},
    {u"CheckBox3", {u"Teildateien löschen", u"Delete files"}},
    {u"CheckBox4", {u"Batch-Datei löschen", u"Delete Batch-file"}},
    {u"ShellScriptBox", {u"Shell-Skript erstellen (Linux, macOS)", u"Create shell script (Linux, macOS)"}},
    {u"CheckBox10", {u"Prüfsummendatei (SHA-256) erstellen", u"Create checksum file (SHA-256)"}},
    {u"LinesWholeBox",
     {u"Teile nur an Zeilenenden trennen (Textdateien)", u"End parts only where lines end (text files)"}},
    {u"CsvBox",
     {u"CSV-Datei: Kopfzeile in jedem Teil (NAME-001.csv, …; keine Batch-Datei)",
      u"CSV file: header row in every part (NAME-001.csv, …; no batch file)"}},
    {u"CsvDelimiterLabel", {u"Trennzeichen:", u"Delimiter:"}},
    {u"CsvDelimiterHint", {u"(aus der Kopfzeile erkannt)", u"(detected from the header)"}},
    {u"LinesLabel", {u"Teile enden:", u"Parts end:"}},
    {u"RecoveryPartsLabel", {u"Wiederherstellung (PAR2):", u"Recovery (PAR2):"}},
    {u"RecoveryByPartsButton", {u"Teile", u"parts"}},
    {u"RecoveryByPercentButton", {u"Prozent der Daten", u"percent of the data"}},
    {u"VerifyWrittenBox",
     {u"Teile nach dem Schreiben vom Laufwerk zurücklesen und prüfen",
      u"Read parts back from the drive and check them"}},
    {u"Label7", {u"Größe Teildateien:", u"Size of files:"}},
    {u"Label6", {u"Anzahl Teildateien:", u"Number of files:"}},
    {u"Label5", {u"Orginalgröße: ", u"Size of orginal: "}},
    {u"TabSheet2", {u"Verbinden von Dateien", u"Merging of files"}},
    {u"GroupBox2", {u"Reihenfolge : ", u"Order : "}},
    {u"RadioButton3", {u"NUR bei unklarer Reihenfolge nachfragen", u"Only prompt me if unequivocal order"}},
    {u"RadioButton4", {u"IMMER nachfragen", u"Prompt me everytime"}},
    {u"RadioButton5", {u"NIE nachfragen (Reihenfolge wie gewählt)", u"NEVER prompt me (order as selected)"}},
    {u"GroupBox3", {u"Löschen : ", u"Delete : "}},
    {u"CheckBox2", {u"Teildateien nach dem Verbinden löschen", u"Delete files after merging"}},
    {u"TabSheet3", {u"Allgemein", u"General"}},
    {u"GroupBox8", {u"Verknüpfungen :", u"Shortcuts : "}},
    {u"Label10",
     {u"Wenn Sie die Shellintegration aktivieren, können Sie eine Datei im Windowsexplorer über die rechte "
      u"Maustaste (Senden An) zum Brimvale Parcelon hinzufügen.",
      u"If you activite the Shellintegration you will be able to simply open a file with Brimvale Parcelon by "
      u"clicking the right mousebutton (Send To) in the Windows Explorer."}},
    {u"Label11",
     {u"Hier können Sie aus dem Programm heraus Verknüpfungen anlegen und wieder löschen.",
      u"Here you can create or delete shortcuts of the program."}},
    {u"CheckBox5", {u"Aktivieren", u"Activite"}},
    {u"CheckBox6", {u"Windows Dektop", u"Windows Dektop"}},
    {u"CheckBox7", {u"Schnellstartleiste", u"Quick Launch Bar"}},
    {u"CheckBox8", {u"Startmenü", u"Startmenu"}},
    // These two read the same in both languages.
    {u"GroupBox7", {u"Shellintegration : ", u"Shellintegration : "}},
    {u"Label2", {u"(Bytes)", u"(Bytes)"}},
}};

// In size index order: the custom units stand between the first presets and the later ones.
constexpr std::array<TextPair, 16> SizeChoiceTexts{{
    {u"3,5'' Diskette (1.38MB)", u"3,5'' Floppy (1.38MB)"},
    {u"5,25'' Diskette (1.18MB)", u"5,25'' Floppy (1.18MB)"},
    {u"ZIP 100 (95.7MB)", u"ZIP 100 (95.7MB)"},
    {u"ZIP 250 (245.5MB)", u"ZIP 250 (245.5MB)"},
    {u"CD-ROM (74 Min)", u"CD-ROM (74 min)"},
    {u"CD-ROM (80 Min)", u"CD-ROM (80 min)"},
    {u"Individuell in Bytes", u"Custom size in Bytes"},
    {u"Individuell in KB", u"Custom size in KB"},
    {u"Individuell in MB", u"Custom size in MB"},
    {u"FAT32-Laufwerk (4092 MiB)", u"FAT32 drive (4092 MiB)"},
    {u"DVD (einschichtig, 4,7 GB)", u"DVD (single layer, 4.7 GB)"},
    {u"DVD (zweischichtig, 8,5 GB)", u"DVD (dual layer, 8.5 GB)"},
    {u"Blu-ray (25 GB)", u"Blu-ray (25 GB)"},
    {u"E-Mail-Anhang bis 25 MB", u"E-mail attachment up to 25 MB"},
    {u"100 MiB (Code-Hosting)", u"100 MiB (code hosting)"},
    {u"10 MiB (Chat)", u"10 MiB (chat)"},
}};

// In CsvDelimiter's order.
constexpr std::array<TextPair, 3> DelimiterTexts{{
    {u"Komma (,)", u"Comma (,)"},
    {u"Semikolon (;)", u"Semicolon (;)"},
    {u"Tabulator", u"Tab"},
}};

// Where parts end, for the information panel: %1 the rows or else the delimiter, %2 the delimiter.
enum class LineChoice { AtSize, AtLineEnds, EveryRows, CsvAtRecordEnds, CsvEveryRows };
// Indexed by LineChoice's value, so the entries follow the enum's order. %1 is the rows in the
// third and fifth entries and the delimiter in the fourth; %2 is the delimiter in the fifth.
constexpr std::array<TextPair, 5> LineChoiceTexts{{
    {u"nach der Teilgröße", u"at the part size"},
    {u"an Zeilenenden", u"where lines end"},
    {u"je %1 Zeilen", u"every %1 lines"},
    {u"an Datensatzenden; CSV, %1", u"where records end; CSV, %1"},
    {u"je %1 Datensätze; CSV, %2", u"every %1 records; CSV, %2"},
}};

// The delimiter's short name for the panel, in CsvDelimiter's order.
constexpr std::array<TextPair, 3> PanelDelimiterTexts{{
    {u"Komma", u"comma"},
    {u"Semikolon", u"semicolon"},
    {u"Tabulator", u"tab"},
}};

// CSV decides first: by rows it cuts every N records, and by size or count at record ends,
// whatever linesWhole says. Without CSV, rows mode wins, and only then does linesWhole choose
// between line ends and the part size.
LineChoice lineChoiceOf(const SplitSettings& settings) {
    const bool byRows = settings.splitMode == SplitMode::ByRows;
    if (settings.csv)
        return byRows ? LineChoice::CsvEveryRows : LineChoice::CsvAtRecordEnds;
    if (byRows)
        return LineChoice::EveryRows;
    return settings.linesWhole ? LineChoice::AtLineEnds : LineChoice::AtSize;
}

} // namespace

QString CsvDelimiterText(CsvDelimiter delimiter, Language language) {
    // The cast makes the enum's value the index, so the table must follow CsvDelimiter's order.
    return inLanguage(DelimiterTexts[static_cast<std::size_t>(delimiter)], language);
}

QString LineChoiceText(const SplitSettings& settings, Language language) {
    const LineChoice choice = lineChoiceOf(settings);
    const QString text = inLanguage(LineChoiceTexts[static_cast<std::size_t>(choice)], language);
    // Digits are grouped only when RowsPerPart gives a value; otherwise the text shows as typed.
    const QString rows = RowsPerPart(settings) ? GroupDigits(settings.rowsPerPartText) : settings.rowsPerPartText;
    // Looked up for every choice, though only the CSV ones use it.
    const QString delimiter =
        inLanguage(PanelDelimiterTexts[static_cast<std::size_t>(settings.csvDelimiter)], language);
    // QString::arg fills the lowest-numbered placeholder first; with two arguments, %1 gets the
    // rows and %2 the delimiter. For example, CSV by size with a semicolon gives "where records
    // end; CSV, semicolon".
    switch (choice) {
    case LineChoice::EveryRows:
        return text.arg(rows);
    case LineChoice::CsvAtRecordEnds:
        return text.arg(delimiter);
    case LineChoice::CsvEveryRows:
        return text.arg(rows, delimiter);
    case LineChoice::AtSize:
    case LineChoice::AtLineEnds:
        break;
    }
    // The two choices without placeholders return the table text unchanged.
    return text;
}

QString TextById(int id, Language language) {
    // Ids outside 1 to Messages.size(), such as 0 or 7, give an empty text.
    if (id < 1 || id > static_cast<int>(Messages.size()))
        return {};
    // id - 1 turns the 1-based number into the array position.
    return inLanguage(Messages[static_cast<std::size_t>(id - 1)], language);
}

QString Caption(QStringView component, Language language) {
    // Linear search over the table; the first entry whose name equals `component` exactly wins.
    for (const CaptionEntry& entry : Captions) {
        if (component == QStringView(entry.component))
            return inLanguage(entry.text, language);
    }
    return {};
}

QStringList CaptionedComponents() {
    QStringList components;
    // The names come in table order, converted from their UTF-16 literals.
    for (const CaptionEntry& entry : Captions)
        components << QString::fromUtf16(entry.component);
    return components;
}

QString SizeChoiceText(int sizeIndex, Language language) {
    // Indices 0 to 15 are valid. The custom units sit at 6, 7 and 8 (bytes, KB, MB), matching
    // PartBytes' 7 for KB and 8 for MB.
    if (sizeIndex < 0 || sizeIndex >= static_cast<int>(SizeChoiceTexts.size()))
        return {};
    return inLanguage(SizeChoiceTexts[static_cast<std::size_t>(sizeIndex)], language);
}

} // namespace SettingsTexts
