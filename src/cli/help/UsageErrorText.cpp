/*
 * Translates an English usage error into German by matching it against a table of English wordings
 * with %1 and %2 slots. Each wording becomes an anchored regular expression whose groups capture
 * the slot text. That text is then put into the paired German wording. When the language is not
 * German, or no wording matches, the English text comes back unchanged. Entries are tried in table
 * order and the first match wins, so a new wording that could also match an existing message must
 * come before it.
 */
#include "cli/help/UsageErrorText.h"

#include "texts/MainTexts.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace {

// Pairs one English wording with its German form. The German form may place %1 and %2 in any order
// and any number of times.
struct UsageErrorPair {
    const char16_t* english; // %1, %2: the parts taken over into the German wording
    const char16_t* german;
};

// The element count in the template must equal the number of initializers. If there are fewer
// initializers, the rest are null pointers, which wordingPattern cannot take.
constexpr std::array<UsageErrorPair, 33> UsageErrors{{
    {u"no command given", u"kein Befehl angegeben"},
    {u"unknown command '%1'", u"unbekannter Befehl '%1'"},
    {u"only one FILE can be given, but '%1' follows '%2'", u"nur eine DATEI ist möglich, aber '%1' folgt auf '%2'"},
    {u"option %1 needs a value", u"Option %1 braucht einen Wert"},
    {u"option %1 takes no value", u"Option %1 nimmt keinen Wert"},
    {u"unknown option '%1'", u"unbekannte Option '%1'"},
    {u"option %1 does not belong to '%2'", u"Option %1 gehört nicht zu '%2'"},
    {u"options %1 and %2 exclude each other", u"die Optionen %1 und %2 schließen einander aus"},
    {u"only one of -s, -n and -p can be given", u"nur eine von -s, -n und -p ist möglich"},
    {u"SIZE '%1' is not a number of bytes of at least 1 (K, M and G allowed) nor a preset's name",
     u"GRÖSSE '%1' ist weder eine Bytezahl von mindestens 1 (K, M und G erlaubt) noch der Name einer Vorgabe"},
    {u"PARTS '%1' is not a whole number of at least 1", u"ANZAHL '%1' ist keine ganze Zahl von mindestens 1"},
    {u"PRESET '%1' is not one of 0 to %2 nor a preset's name",
     u"VORGABE '%1' ist weder eine der Zahlen 0 bis %2 noch der Name einer Vorgabe"},
    {u"--at '%1' is not POS=NAME with POS a number of bytes", u"--at '%1' ist nicht POS=NAME mit POS als Bytezahl"},
    {u"--at '%1' has no file name", u"--at '%1' hat keinen Dateinamen"},
    {u"-o NAME must be a file name without a folder ('%1'); use -d for the folder",
     u"-o NAME muss ein Dateiname ohne Ordner sein ('%1'); der Ordner gehört zu -d"},
    {u"--order takes 'auto' or 'listed', not '%1'", u"--order nimmt 'auto' oder 'listed', nicht '%1'"},
    {u"split needs the FILE to split", u"split braucht die zu trennende DATEI"},
    {u"cut needs the FILE to cut", u"cut braucht die zu schneidende DATEI"},
    {u"cut needs at least one --at POS=NAME", u"cut braucht mindestens ein --at POS=NAME"},
    {u"join needs the PARTs to join", u"join braucht die zu verbindenden TEILe"},
    {u"--at '%1' names a folder; NAME must be a file name, and -d gives the folder",
     u"--at '%1' nennt einen Ordner; NAME muss ein Dateiname sein, der Ordner gehört zu -d"},
    {u"--name NAME must be a file name without a folder ('%1'); use -d for the folder",
     u"--name NAME muss ein Dateiname ohne Ordner sein ('%1'); der Ordner gehört zu -d"},
    {u"--name goes with '-' only: the parts of FILE take its name",
     u"--name gehört nur zu '-': die Teile einer DATEI tragen deren Namen"},
    {u"split - needs --name NAME, the name the parts take", u"split - braucht --name NAME, den Namen der Teile"},
    {u"split - needs a part size (-s or -p): the size of standard input is not known before its end",
     u"split - braucht eine Teilgröße (-s oder -p): die Größe der Standardeingabe zeigt sich erst an ihrem Ende"},
    {u"--delete-parts cannot go with -o -: bytes handed to standard output cannot be taken back",
     u"--delete-parts geht nicht mit -o -: an die Standardausgabe gegebene Bytes lassen sich nicht zurückholen"},
    {u"--recovery '%1' is not a whole number from 0 to %2", u"--recovery '%1' ist keine ganze Zahl von 0 bis %2"},
    {u"repair needs the NAME of the set to repair", u"repair braucht den NAMEN der zu reparierenden Dateien"},
    {u"--rows '%1' is not a whole number of at least 1", u"--rows '%1' ist keine ganze Zahl von mindestens 1"},
    {u"--csv-delimiter '%1' is not one character other than a quote or a line break",
     u"--csv-delimiter '%1' ist nicht ein einzelnes Zeichen außer Anführungszeichen und Zeilenumbruch"},
    {u"--rows and -s, -n, -p exclude each other: the rows decide where the parts end",
     u"--rows und -s, -n, -p schließen einander aus: die Zeilen bestimmen, wo die Teile enden"},
    {u"--csv-delimiter goes with --csv only", u"--csv-delimiter gehört nur zu --csv"},
    {u"--json cannot go with -o -: standard output carries the joined bytes",
     u"--json geht nicht mit -o -: die Standardausgabe trägt die verbundenen Bytes"},
}};

// "option %1 needs a value" -> ^option (.*) needs a value$, matching across line breaks too.
QRegularExpression wordingPattern(const QString& english) {
    // Matches a single digit only, so "%10" would read as slot 1 followed by "0". Static, so the
    // pattern is compiled once.
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    // Cuts the wording at each slot. For example, "unknown option '%1'" gives "unknown option '"
    // and "'". A slot at either end leaves an empty piece, and that still anchors correctly.
    QStringList pieces = english.split(placeholder);
    // Escapes the literal text, so characters such as the parentheses in "(K, M and G allowed)" or
    // the dots and dashes in option names match only themselves.
    for (QString& piece : pieces)
        piece = QRegularExpression::escape(piece);
    // Groups are numbered by position, not by the slot digit. The English wording must therefore
    // name %1 before %2, as every entry does. The groups are greedy: in "but '%1' follows '%2'", a
    // name that itself contains "' follows '" is split at the last such occurrence.
    const QString pattern = pieces.join(QStringLiteral("(.*)"));
    // Anchoring makes the whole message match. DotMatchesEverything lets a file name containing a
    // line break still fall into a group.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

// One pass over the wording, so a "%2" inside a name taken over stays as it is.
QString fillIn(const QString& wording, const QRegularExpressionMatch& match) {
    QString text;
    for (qsizetype i = 0; i < wording.size(); ++i) {
        // A "%" at the end, or before a non-digit, is copied as is. "%0" inserts the whole English
        // message, because group 0 is the full match.
        if (wording[i] == u'%' && i + 1 < wording.size() && wording[i + 1].isDigit()) {
            // Skips past the digit. Captured text is inserted literally and never scanned again. A
            // slot number above the group count inserts an empty string.
            text += match.captured(wording[++i].digitValue());
        } else {
            text += wording[i];
        }
    }
    return text;
}

} // namespace

QString UsageErrorText(const std::string& englishError, Language language) {
    const QString english = QString::fromStdString(englishError);
    if (language != Language::German)
        return english;
    // Builds and compiles a pattern for each entry on every call, up to one per table row, until
    // one matches.
    for (const UsageErrorPair& pair : UsageErrors) {
        const QRegularExpressionMatch match = wordingPattern(QString::fromUtf16(pair.english)).match(english);
        if (!match.hasMatch())
            continue;
        return fillIn(QString::fromUtf16(pair.german), match);
    }
    // An unknown wording, such as a message added in English without a table entry, reaches the
    // user in English.
    return english;
}
