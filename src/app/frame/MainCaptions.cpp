/*
 * Holds the main window's component captions in German and English, keyed by objectName.
 * MainCaptionTable builds the list once and keeps it for the rest of the run, and MainCaptionText
 * finds one entry in it by name. MainCaption::text picks the language, and ListColumnCaptionName
 * gives the list columns names in the same style as the component names.
 */
#include "app/frame/MainCaptions.h"

#include "texts/MainTexts.h"

namespace {
// The English "Add" is padded with no-break spaces so its button is as wide as the others.
QString paddedAdd() {
    // U+00A0 is a no-break space, so a layout neither trims the padding nor breaks the line at it.
    const QChar noBreak(0x00A0);
    // Seven spaces before and eight after give a caption 18 characters long.
    return QString(7, noBreak) + QStringLiteral("Add") + QString(8, noBreak);
}
} // namespace

const QString& MainCaption::text(Language language) const {
    // Any language other than German falls to the English text.
    return language == Language::German ? german : english;
}

QString ListColumnCaptionName(int column) {
    // Example: column 2 gives "ListView1.Column2", the same name the table stores for the Size
    // column.
    return QStringLiteral("ListView1.Column%1").arg(column);
}

const std::vector<MainCaption>& MainCaptionTable() {
    // A function-local static, built on first use; C++ makes that first construction happen once
    // even with concurrent callers. In the texts, '&' marks the keyboard mnemonic letter, so twins
    // in the menu bar and the popup may mark different letters, as "Ansicht1" with "&Ansicht" and
    // "Ansicht2" with "A&nsicht". The OpenDialog1 entry holds a filter in "description|pattern"
    // form rather than a caption. The column entries are built with ListColumnCaptionName so that
    // their names match what the lookup is asked for.
    static const std::vector<MainCaption> table{
        {QStringLiteral("ToolButton4"), QStringLiteral("Hinzufügen"), paddedAdd()},
        {QStringLiteral("ToolButton1"), QStringLiteral("Trennen"), QStringLiteral("Split")},
        {QStringLiteral("ToolButton2"), QStringLiteral("Verbinden"), QStringLiteral("Merge")},
        {QStringLiteral("ToolButton6"), QStringLiteral("Stop"), QStringLiteral("Stop")},
        {QStringLiteral("ToolButton3"), QStringLiteral("Einstellungen"), QStringLiteral("Settings")},
        {QStringLiteral("ToolButton5"), QStringLiteral("Beenden"), QStringLiteral("Exit")},
        {ListColumnCaptionName(0), QStringLiteral("Name"), QStringLiteral("Name")},
        {ListColumnCaptionName(1), QStringLiteral("Ordner"), QStringLiteral("Folder")},
        {ListColumnCaptionName(2), QStringLiteral("Größe"), QStringLiteral("Size")},
        {ListColumnCaptionName(3), QStringLiteral("Datum"), QStringLiteral("Date")},
        {ListColumnCaptionName(4), QStringLiteral("Kennzeichen"), QStringLiteral("Flag")},
        {QStringLiteral("OpenDialog1"), QStringLiteral("Alle Dateien (*.*)|*.*"),
         QStringLiteral("All Files (*.*)|*.*")},
        {QStringLiteral("Datei1"), QStringLiteral("&Datei"), QStringLiteral("&File")},
        {QStringLiteral("Splitten1"), QStringLiteral("&Trennen"), QStringLiteral("&Split")},
        {QStringLiteral("Zusammenfhren1"), QStringLiteral("&Verbinden"), QStringLiteral("&Merge")},
        {QStringLiteral("Einstellungen1"), QStringLiteral("&Einstellungen..."), QStringLiteral("Sett&ings...")},
        {QStringLiteral("Beenden1"), QStringLiteral("&Beenden"), QStringLiteral("E&xit")},
        {QStringLiteral("Bearbeiten1"), QStringLiteral("&Bearbeiten"), QStringLiteral("&Edit")},
        {QStringLiteral("Dateihinzufgen1"), QStringLiteral("Datei &hinzufügen"), QStringLiteral("&Add File")},
        {QStringLiteral("AusZwischenablage2"), QStringLiteral("Aus &Zwischenablage"),
         QStringLiteral("From &Clipboard")},
        {QStringLiteral("Dateilistelschen1"), QStringLiteral("Datei&liste löschen"), QStringLiteral("Clear &List")},
        {QStringLiteral("Dateilschen1"), QStringLiteral("&Datei löschen"), QStringLiteral("&Delete File")},
        {QStringLiteral("Alleauswhlen1"), QStringLiteral("&Alle auswählen"), QStringLiteral("Selec&t All")},
        {QStringLiteral("Ansicht1"), QStringLiteral("&Ansicht"), QStringLiteral("&View")},
        {QStringLiteral("Details1"), QStringLiteral("&Details"), QStringLiteral("&Details")},
        {QStringLiteral("Liste1"), QStringLiteral("&Liste"), QStringLiteral("&List")},
        {QStringLiteral("KleineSymbole1"), QStringLiteral("&Kleine Symbole"), QStringLiteral("S&mall Icons")},
        {QStringLiteral("GroeSymbole1"), QStringLiteral("&Große Symbole"), QStringLiteral("Lar&ge Icons")},
        {QStringLiteral("Sortieren1"), QStringLiteral("&Sortieren"), QStringLiteral("&Sort")},
        {QStringLiteral("NachKennzeichen1"), QStringLiteral("Nach &Kennzeichen"), QStringLiteral("By &Flag")},
        {QStringLiteral("NachName1"), QStringLiteral("Nach &Name"), QStringLiteral("By &Name")},
        {QStringLiteral("NachVerzeichnis1"), QStringLiteral("Nach &Ordner"), QStringLiteral("By F&older")},
        {QStringLiteral("NachGre1"), QStringLiteral("Nach &Größe"), QStringLiteral("By &Size")},
        {QStringLiteral("NachDatum1"), QStringLiteral("Nach &Datum"), QStringLiteral("By &Date")},
        {QStringLiteral("Aufsteigend1"), QStringLiteral("&Aufsteigend"), QStringLiteral("&Ascending")},
        {QStringLiteral("Absteigend1"), QStringLiteral("A&bsteigend"), QStringLiteral("D&escending")},
        {QStringLiteral("ZurBrimvaleWebseite1"), QStringLiteral("Zur Brimvale &Webseite"),
         QStringLiteral("&Go To Brimvale Website")},
        {QStringLiteral("Feedback1"), QStringLiteral("&Feedback"), QStringLiteral("&Feedback")},
        {QStringLiteral("Deutsch1"), QStringLiteral("De&utsch"), QStringLiteral("Deutsc&h")},
        {QStringLiteral("English1"), QStringLiteral("Engl&ish"), QStringLiteral("&English")},
        {QStringLiteral("berBrimvaleParcelon1"), QStringLiteral("Ü&ber Brimvale Parcelon"),
         QStringLiteral("A&bout Brimvale Parcelon")},
        {QStringLiteral("Splitten2"), QStringLiteral("&Trennen"), QStringLiteral("&Split")},
        {QStringLiteral("Zusammenfhren2"), QStringLiteral("&Verbinden"), QStringLiteral("&Merge")},
        {QStringLiteral("Dateihinzufgen2"), QStringLiteral("Datei &hinzufügen"), QStringLiteral("&Add File")},
        {QStringLiteral("AusZwischenablage1"), QStringLiteral("Aus &Zwischenablage"),
         QStringLiteral("From &Clipboard")},
        {QStringLiteral("Dateilistelschen2"), QStringLiteral("Datei&liste löschen"), QStringLiteral("Clear &List")},
        {QStringLiteral("Dateilschen2"), QStringLiteral("&Datei löschen"), QStringLiteral("&Delete File")},
        {QStringLiteral("Alleauswhlen2"), QStringLiteral("&Alle auswählen"), QStringLiteral("Selec&t All")},
        {QStringLiteral("Ansicht2"), QStringLiteral("A&nsicht"), QStringLiteral("&View")},
        {QStringLiteral("Details2"), QStringLiteral("&Details"), QStringLiteral("&Details")},
        {QStringLiteral("Liste2"), QStringLiteral("&Liste"), QStringLiteral("&List")},
        {QStringLiteral("KleineSymbole2"), QStringLiteral("&Kleine Symbole"), QStringLiteral("S&mall Icons")},
        {QStringLiteral("GroeSymbole2"), QStringLiteral("&Große Symbole"), QStringLiteral("Lar&ge Icons")},
        {QStringLiteral("Sortieren2"), QStringLiteral("S&ortieren"), QStringLiteral("S&ort")},
        {QStringLiteral("NachKennzeichen2"), QStringLiteral("Nach &Kennzeichen"), QStringLiteral("By &Flag")},
        {QStringLiteral("NachName2"), QStringLiteral("Nach &Name"), QStringLiteral("By &Name")},
        {QStringLiteral("NachVerzeichnis2"), QStringLiteral("Nach &Ordner"), QStringLiteral("By F&older")},
        {QStringLiteral("NachGre2"), QStringLiteral("Nach &Größe"), QStringLiteral("By &Size")},
        {QStringLiteral("NachDatum2"), QStringLiteral("Nach &Datum"), QStringLiteral("By &Date")},
        {QStringLiteral("Aufsteigend2"), QStringLiteral("&Aufsteigend"), QStringLiteral("&Ascending")},
        {QStringLiteral("Absteigend2"), QStringLiteral("A&bsteigend"), QStringLiteral("D&escending")},
        {QStringLiteral("Einstellungen2"), QStringLiteral("&Einstellungen..."), QStringLiteral("Sett&ings...")},
        {QStringLiteral("Spezial1"), QStringLiteral("&Spezialtrennung"), QStringLiteral("S&pecial Split")},
        {QStringLiteral("Spezial2"), QStringLiteral("&Spezialtrennung"), QStringLiteral("S&pecial Split")},
        {QStringLiteral("Deutsch2"), QStringLiteral("De&utsch"), QStringLiteral("Deutsc&h")},
        {QStringLiteral("English2"), QStringLiteral("Engl&ish"), QStringLiteral("&English")},
        {QStringLiteral("ZurBrimvaleWebseite2"), QStringLiteral("Zur Brimvale &Webseite"),
         QStringLiteral("&Go To Brimvale Website")},
        {QStringLiteral("Feedback2"), QStringLiteral("&Feedback"), QStringLiteral("&Feedback")},
        {QStringLiteral("berBrimvaleParcelon2"), QStringLiteral("Ü&ber Brimvale Parcelon"),
         QStringLiteral("A&bout Brimvale Parcelon")},
    };
    // A reference to the static table, valid for the rest of the program.
    return table;
}

QString MainCaptionText(const QString& objectName, Language language) {
    // A linear search through the table; if a name appeared twice, the first entry with that name
    // would win.
    for (const MainCaption& caption : MainCaptionTable()) {
        if (caption.objectName == objectName)
            return caption.text(language);
    }
    // An unknown name gives an empty string and not an error.
    return {};
}
