/*
 * Turns the result of a repair of, or a look at, a set's recovery files into lines for the user. A
 * table of 30 text pairs is indexed by RepairText's value through RepairTextById. RepairNoteLines
 * collects what happened on the way, in a fixed order: passed-over recovery files, leftover
 * temporaries removed or kept, rebuilt parts, files that are none of the set's parts, a busy or
 * unwritable folder and stranded parts. RepairOutcomeLines takes those notes and appends one line
 * for the repair's status, except for Failed, which adds none.
 */
#include "texts/RecoveryTexts.h"

#include "core/StringLists.h"
#include "engine/io/PathNames.h"
#include "engine/recovery/RecoveryCode.h"
#include "texts/TextPair.h"

#include <QStringList>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

// Position equals the RepairText value, so entries must follow that enum's order. QString::arg
// replaces every occurrence of the lowest marker, so the first text's three %1 all get the set
// name: for "a.iso" it reads "There are no recovery files of 'a.iso' (a.iso.par2,
// a.iso.vol*.par2)."
constexpr std::array<TextPair, 30> Texts{{
    {u"Zu '%1' gibt es keine Wiederherstellungsdateien (%1.par2, %1.vol*.par2).",
     u"There are no recovery files of '%1' (%1.par2, %1.vol*.par2)."},
    {u"Die Wiederherstellungsdateien von '%1' sind beschädigt oder beschreiben nicht jede Teildatei; sie sind nicht "
     u"nutzbar.",
     u"The recovery files of '%1' are damaged or do not describe every part; they cannot be used."},
    {u"Alle Teildateien von '%1' sind unversehrt; es gibt nichts zu reparieren.",
     u"Every part of '%1' is whole; there is nothing to repair."},
    {u"Alle Teildateien von '%1' sind wieder unversehrt.", u"Every part of '%1' is whole again."},
    {u"Beschädigt oder fehlend: %1. Dafür reichen die Wiederherstellungsdateien nicht: es fehlen noch %2 "
     u"Wiederherstellungsteile. Nichts wurde verändert.",
     u"Damaged or missing: %1. The recovery files are not enough to rebuild them: %2 more recovery parts are "
     u"needed. Nothing was changed."},
    {u"Mit diesen Wiederherstellungsdateien lassen sich die verlorenen Teile nicht berechnen. Nichts wurde verändert.",
     u"These recovery files cannot rebuild the lost parts. Nothing was changed."},
    {u"Die Wiederherstellungsdatei '%1' ist beschädigt. Nichts wurde verändert.",
     u"The recovery file '%1' is damaged. Nothing was changed."},
    {u"Die wiederhergestellte Datei '%1' stimmt nicht mit ihrer Prüfsumme überein und wurde verworfen. Nichts wurde "
     u"ersetzt.",
     u"The rebuilt '%1' does not match its checksum and was dropped. Nothing was replaced."},
    {u"Wiederhergestellt: %1", u"Rebuilt: %1"},
    {u"Wiederhergestellt: %1 (die beschädigte Datei bleibt als %2 erhalten)",
     u"Rebuilt: %1 (the damaged file is kept as %2)"},
    {u"Die Wiederherstellungsdateien können das reparieren: parcelon repair %1",
     u"The recovery files can repair this: parcelon repair %1"},
    {u"Die Reparatur wurde angehalten. Nichts wurde ersetzt; beschädigte Teildateien sind unverändert.",
     u"The repair was stopped. Nothing was replaced; damaged parts are as they were."},
    {u"Repariert: %1 Teil(e)", u"Rebuilt: %1 part(s)"},
    {u"Repariert: %1 Teil(e), geprüft", u"Rebuilt: %1 part(s), verified"},
    {u"Die Wiederherstellungsdateien beschreiben andere Daten als die Prüfsummendatei: '%1' stimmt mit der "
     u"Prüfsummendatei überein. Sie wurden nicht verwendet; nichts wurde verändert.",
     u"The recovery files describe other bytes than the checksum file: '%1' matches the checksum file. They were "
     u"not used; nothing was changed."},
    {u"Die Wiederherstellungsdateien von '%1' nennen eine Datei mehrfach; sie wurden nicht verwendet.",
     u"The recovery files of '%1' name one file more than once; they were not used."},
    {u"Nicht wiederhergestellt, da keine Teildatei dieses Satzes: %1",
     u"Not rebuilt, being none of this set's parts: %1"},
    {u"Entfernt, was eine unterbrochene Reparatur hinterließ: %1", u"Removed what an interrupted repair left: %1"},
    {u"'%1' fehlt: die geprüfte wiederhergestellte Datei liegt unter '%2', die beschädigte unter '%3'.",
     u"'%1' is missing: the checked rebuilt file is '%2', the damaged one '%3'."},
    {u"Es fehlen Teildateien, die die Wiederherstellungsdateien nicht wiederherstellen können:\n%1\nEs wurde "
     u"nichts verbunden.",
     u"Parts are missing that the recovery files cannot rebuild:\n%1\nNothing was joined."},
    {u"Die Wiederherstellungsdateien beschreiben andere Daten als die Prüfsummendatei: das aus ihnen "
     u"wiederhergestellte '%1' stimmt nicht mit ihr überein. Es wurde verworfen; nichts wurde verändert.",
     u"The recovery files describe other bytes than the checksum file: '%1' rebuilt from them does not match it. "
     u"It was dropped; nothing was changed."},
    {u"Im Ordner der Teildateien (%1) lässt sich nichts schreiben, etwa auf einer DVD: ein verlorener Teil wird "
     u"dort nicht wiederhergestellt. Kopieren Sie die Teildateien samt Wiederherstellungsdateien in einen "
     u"beschreibbaren Ordner und fügen Sie sie dort zusammen.",
     u"Nothing can be written in the parts' folder (%1), as on a DVD: a lost part cannot be rebuilt there. Copy "
     u"the parts with their recovery files to a writable folder and join them there."},
    {u"Eine andere Reparatur dieses Satzes ist noch am Werk (%1). Warten Sie, bis sie endet.",
     u"Another repair of this set is still at work (%1). Wait until it ends."},
    {u"Es ist mehr verloren, als eine Reparatur auf einmal wiederherstellt (höchstens %1 Blöcke). Nichts wurde "
     u"verändert.",
     u"More is lost than one repair rebuilds at once (at most %1 slices). Nothing was changed."},
    {u"Übergangen: '%1' ist keine gewöhnliche Datei.", u"Passed over: '%1' is not a regular file."},
    {u"Übergangen: '%1' ist nicht lesbar: %2", u"Passed over: '%1' cannot be read: %2"},
    {u"Die Wiederherstellungsdatei '%1' ist beschädigt; nur ihre unversehrten Teile wurden genutzt.",
     u"The recovery file '%1' is damaged; only its intact parts were used."},
    {u"Übergangen: '%1' gehört zu einem anderen Satz.", u"Passed over: '%1' belongs to another set."},
    {u"Die Teildateien, die die Wiederherstellungsdateien beschreiben, sind unversehrt. Diese beschreiben sie nicht, "
     u"für sie bürgt hier nichts: %1",
     u"The parts the recovery files describe are whole. These they do not describe, and nothing here vouches for "
     u"them: %1"},
    {u"Behalten, da nicht nachweislich von einer unterbrochenen Reparatur angelegt, obwohl wie ihre temporären "
     u"Dateien benannt: %1",
     u"Kept, being named like an interrupted repair's temporary files but not proven to be made by it: %1"},
}};

// One line per recovery file passed over, or not used whole.
QStringList passedOverLines(const SetRepair& repair, Language language) {
    QStringList lines;
    // One line per entry of repair.passedOver, in that list's order; an empty list gives an empty
    // result.
    for (const RecoverySet::PassedOver& file : repair.passedOver) {
        const QString name = QString::fromStdString(file.name);
        // The switch has no default: a reason outside these four cases adds no line.
        switch (file.why) {
        case RecoverySet::PassedOver::Why::NotRegularFile:
            lines << RepairTextById(RepairText::PassedOverNotRegular, language).arg(name);
            break;
        case RecoverySet::PassedOver::Why::Unreadable:
            lines << RepairTextById(RepairText::PassedOverUnreadable, language)
                         .arg(name, QString::fromLocal8Bit(std::strerror(file.systemError)));
            break;
        case RecoverySet::PassedOver::Why::Damaged:
            lines << RepairTextById(RepairText::PassedOverDamaged, language).arg(name);
            break;
        case RecoverySet::PassedOver::Why::Foreign:
            lines << RepairTextById(RepairText::PassedOverForeign, language).arg(name);
            break;
        }
    }
    return lines;
}

} // namespace

QString RepairTextById(RepairText text, Language language) {
    // The enum value is the array index; inLanguage chooses the German or English text of the
    // pair.
    return inLanguage(Texts[static_cast<std::size_t>(text)], language);
}

QStringList RepairNoteLines(const SetRepair& repair, Language language) {
    // Joins a list of names with ", ", e.g. {"a.003", "a.007"} gives "a.003, a.007".
    const auto names = [](const std::vector<std::string>& list) {
        return toQStringList(list).join(QStringLiteral(", "));
    };
    // The passed-over lines come first, so the files that were not used are named before anything
    // rebuilt from the rest.
    QStringList lines = passedOverLines(repair, language);
    // Each list note appears only when its list is non-empty, and then as a single line naming all
    // its files.
    if (!repair.earlierTempsRemoved.empty())
        lines << RepairTextById(RepairText::EarlierTempsRemoved, language).arg(names(repair.earlierTempsRemoved));
    if (!repair.earlierTempsKept.empty())
        lines << RepairTextById(RepairText::EarlierTempsKept, language).arg(names(repair.earlierTempsKept));
    // One line per rebuilt part, in the order repair.rebuilt holds them.
    for (const RecoveryRepair::Rebuilt& rebuilt : repair.rebuilt) {
        const QString name = QString::fromStdString(rebuilt.name);
        // An empty damagedKeptAs selects the short "Rebuilt: name" line; a non-empty one also
        // names where the damaged file was kept, e.g. "Rebuilt: a.002 (the damaged file is kept as
        // ...)".
        lines << (rebuilt.damagedKeptAs.empty() ? RepairTextById(RepairText::RebuiltMissing, language).arg(name)
                                                : RepairTextById(RepairText::RebuiltDamaged, language)
                                                      .arg(name, QString::fromStdString(rebuilt.damagedKeptAs)));
    }
    if (!repair.notRebuilt.empty())
        lines << RepairTextById(RepairText::NotRebuilt, language).arg(names(repair.notRebuilt));
    // Counted as an unwritable folder only when the repair failed, repair.writing is set and the
    // errno is read-only file system, permission denied or operation not permitted; the same errno
    // without writing adds no line.
    const bool folderNotWritable =
        repair.status == SetRepair::Status::Failed && repair.writing &&
        (repair.systemError == EROFS || repair.systemError == EACCES || repair.systemError == EPERM);
    // EBUSY alone is not enough: the failing path must also end in the suffix checked here, the
    // record of another repair, which the line then names. EBUSY on any other path adds nothing
    // here.
    if (repair.status == SetRepair::Status::Failed && repair.systemError == EBUSY &&
        repair.path.ends_with(".parcelon-repair"))
        lines << RepairTextById(RepairText::AnotherRepair, language).arg(QString::fromStdString(repair.path));
    if (folderNotWritable)
        lines << RepairTextById(RepairText::FolderNotWritable, language)
                     .arg(QString::fromStdString(folderOf(repair.path)));
    // Each stranded part gets a line with its name, where the checked rebuild lies and where the
    // damaged file lies, filling %1, %2 and %3.
    for (const RecoveryRepair::Stranded& stranded : repair.stranded)
        lines << RepairTextById(RepairText::Stranded, language)
                     .arg(QString::fromStdString(stranded.name), QString::fromStdString(stranded.rebuiltAt),
                          QString::fromStdString(stranded.damagedAt));
    return lines;
}

QStringList RepairOutcomeLines(const SetRepair& repair, const std::string& setName, Language language) {
    const QString set = QString::fromStdString(setName);
    // Notes come first; the status line, when there is one, is last.
    QStringList lines = RepairNoteLines(repair, language);
    // Converted once, though only NotEnough uses it.
    const QStringList lost = toQStringList(repair.lostFiles);
    switch (repair.status) {
    case SetRepair::Status::NoRecoveryFiles:
        lines << RepairTextById(RepairText::NoRecoveryFiles, language).arg(set);
        break;
    case SetRepair::Status::Incomplete:
        lines << RepairTextById(RepairText::Incomplete, language).arg(set);
        break;
    case SetRepair::Status::Whole:
        // A whole set has two forms: if some parts are not described by the recovery files, the
        // line names those parts instead of the set.
        if (repair.undescribedParts.empty())
            lines << RepairTextById(RepairText::Whole, language).arg(set);
        else
            lines << RepairTextById(RepairText::WholeButUndescribed, language)
                         .arg(toQStringList(repair.undescribedParts).join(QStringLiteral(", ")));
        break;
    case SetRepair::Status::Repairable:
        lines << RepairTextById(RepairText::CanRepair, language).arg(set);
        break;
    case SetRepair::Status::Repaired:
        lines << RepairTextById(RepairText::Repaired, language).arg(set);
        break;
    case SetRepair::Status::NotEnough:
        // Example: lost files a.003 and a.005 with moreNeeded 2 give "Damaged or missing: a.003,
        // a.005. ... 2 more recovery parts are needed. Nothing was changed."
        lines << RepairTextById(RepairText::NotEnough, language)
                     .arg(lost.join(QStringLiteral(", ")), QString::number(repair.moreNeeded));
        break;
    case SetRepair::Status::Unsolvable:
        lines << RepairTextById(RepairText::Unsolvable, language);
        break;
    case SetRepair::Status::DamagedRecovery:
        // DamagedRecovery and Mismatch name repair.path rather than the set.
        lines << RepairTextById(RepairText::DamagedRecovery, language).arg(QString::fromStdString(repair.path));
        break;
    case SetRepair::Status::Mismatch:
        lines << RepairTextById(RepairText::Mismatch, language).arg(QString::fromStdString(repair.path));
        break;
    case SetRepair::Status::Stopped:
        lines << RepairTextById(RepairText::Stopped, language);
        break;
    case SetRepair::Status::Stale:
        // Stale has two texts chosen by staleRebuilt, one for a present part that matches the
        // checksum file and one for a rebuilt part that does not; both name repair.path.
        lines << RepairTextById(repair.staleRebuilt ? RepairText::StaleRebuilt : RepairText::Stale, language)
                     .arg(QString::fromStdString(repair.path));
        break;
    case SetRepair::Status::Ambiguous:
        lines << RepairTextById(RepairText::Ambiguous, language).arg(set);
        break;
    case SetRepair::Status::TooLarge:
        // The limit comes from RecoveryCode::MostLostSlices, not from the repair, so it is the
        // same for every set.
        lines << RepairTextById(RepairText::TooLarge, language).arg(RecoveryCode::MostLostSlices);
        break;
    case SetRepair::Status::Failed:
        // Failed adds no status line; the list then holds only the notes, such as AnotherRepair or
        // FolderNotWritable, which RepairNoteLines builds for failed repairs.
        break;
    }
    return lines;
}
