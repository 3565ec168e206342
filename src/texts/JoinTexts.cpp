/*
 * Builds the messages the window and the command-line tool show about a join, in German or
 * English, from a JoinResult and a few paths. Every message is a TextPair in the Texts table,
 * picked through the file-local JoinText enum by text(), which passes the pair to inLanguage. The
 * public functions then fill the pair's %N markers with paths, system reasons and counts, and most
 * return an empty QString when the result holds nothing for them to tell, so callers can test and
 * skip them. Paths become QStrings through q(), and lists of paths become one name a line through
 * lines(). Texts about recovery files come from the repair texts, given a copy of the repair whose
 * lists are cleared so those texts tell only its end.
 */
#include "texts/JoinTexts.h"

#include "core/QtNumberText.h"
#include "engine/io/FileHandle.h"
#include "engine/join/JoinJournal.h"
#include "engine/operation/SystemError.h"
#include "texts/MainTexts.h"
#include "texts/RecoveryTexts.h"
#include "texts/SystemReasonText.h"
#include "texts/TextPair.h"

#include <QStringList>

namespace {

// Each value is an index into Texts, so its position here must match its pair's position in the
// table: a new value needs its pair at the same place, and moving either side makes the wrong
// message show.
enum class JoinText {
    ReadFailed,
    PartsOnlyInOutput,
    NotResumable,
    JournalUnreadable,
    OtherParts,
    OutputChanged,
    PartChanged,
    Resumed,
    CompleteButPartsLeft,
    NotTheFileRead,
    DeletedPartDamaged,
    ChecksumUnreadable,
    NoChecksums,
    ChecksumPartsMissing,
    PartDamaged,
    OutputDamaged,
    LeftOut,
    Verified,
    VerifiedNotice,
    ResumedNotice,
    ResumedVerifiedNotice,
    OutputDamagedNothingDeleted,
    WhatToDoWithTheRecord,
    JournalKept,
    AlreadyComplete,
    LeftoversKept,
    NotAskedToDelete,
    PartsVerified,
    NotAPart,
    WithoutPartNumber,
    SameNumberWithDelete,
    PartsOnlyNoOriginal,
    NotTheWholeSet,
    DeletedNow,
    OriginalExists,
    OutputGone,
    MatchedPartsOnlyInOutput,
    PartsCheckedNotice,
    Archive,
    ArchiveNotice,
    ArchiveAfterNotice,
    OutputNotWhole,
    ChecksumOtherParts,
    ChecksumGap,
    UnverifiedOutputRemoved,
    IncompleteOutput,
    IncompleteOutputToResume,
};

// Each entry is {German, English}. A two-argument arg(a, b) fills %1 and %2 in one pass, so a path
// that itself holds "%2" is not filled a second time.
constexpr TextPair Texts[] = {
    {u"Die Datei '%1' konnte nicht gelesen werden:\n%2", u"The file '%1' could not be read:\n%2"},
    {u"Diese Teildateien wurden schon gelöscht; ihre Bytes stehen jetzt nur in '%1':\n%2\n"
     u"Wiederholen Sie dasselbe Verbinden mit denselben Teildateien, um es fortzusetzen.",
     u"These parts have been deleted already; their bytes are now only in '%1':\n%2\n"
     u"Repeat the same join with the same parts to resume it."},
    {u"Die Datei '%1' enthält die Bytes von Teildateien, die ein unterbrochenes Verbinden schon "
     u"gelöscht hat.\nDas Verbinden kann nicht sicher fortgesetzt werden: %2.\n"
     u"Es wurde nichts geschrieben und nichts gelöscht. Die Aufzeichnung des unterbrochenen Verbindens "
     u"ist '%3'.",
     u"The file '%1' holds the bytes of parts that an interrupted join has deleted already.\n"
     u"The join cannot be resumed safely: %2.\nNothing was written or deleted. The interrupted join's "
     u"record is '%3'."},
    {u"seine Aufzeichnung kann nicht gelesen werden", u"its record cannot be read"},
    {u"die angegebenen Teildateien sind nicht der Rest dieses Verbindens",
     u"the parts given are not the rest of that join"},
    {u"die Datei fehlt, wurde ersetzt oder ist kürzer als die gelöschten Teildateien",
     u"the file is missing, has been replaced or is shorter than the deleted parts"},
    {u"die Teildatei '%1' fehlt oder wurde verändert", u"the part '%1' is missing or has changed"},
    {u"Ein unterbrochenes Verbinden wurde fortgesetzt: %1 gelöschte Teildateien standen schon in '%2'.",
     u"An interrupted join was resumed: %1 deleted parts were in '%2' already."},
    {u"Das Verbinden ist vollständig: '%1'.\nDiese Teildateien wurden nicht gelöscht:\n%2",
     u"The join is complete: '%1'.\nThese parts were not deleted:\n%2"},
    {u"nicht mehr die Datei, die gelesen wurde", u"no longer the file that was read"},
    {u"die Bytes der gelöschten Teildatei '%1' stimmen nicht mit ihrer Prüfsumme überein",
     u"the bytes of the deleted part '%1' do not match its checksum"},
    {u"Die Prüfsummendatei '%1' kann nicht gelesen werden:\n%2\nEs wurde nichts geschrieben.",
     u"The checksum file '%1' cannot be read:\n%2\nNothing was written."},
    {u"Die Datei '%1' ist keine Prüfsummendatei mit Teildateien.\nEs wurde nichts geschrieben.",
     u"The file '%1' is no checksum file that lists parts.\nNothing was written."},
    {u"Diese Teildateien aus der Prüfsummendatei '%1' fehlen:\n%2\nEs wurde nichts geschrieben.",
     u"These parts named in the checksum file '%1' are missing:\n%2\nNothing was written."},
    {u"Die Teildatei '%1' ist beschädigt: Sie stimmt nicht mit ihrer Prüfsumme in '%2' überein.\n"
     u"Das Verbinden wurde beendet; die Teildatei wurde nicht gelöscht.",
     u"The part '%1' is damaged: it does not match its checksum in '%2'.\n"
     u"The join was ended; the part was not deleted."},
    {u"Die verbundene Datei '%1' stimmt nicht mit der Prüfsumme des Originals in '%2' überein.",
     u"The joined file '%1' does not match the original's checksum in '%2'."},
    {u"Diese Dateien nennt die Prüfsummendatei '%1' nicht; sie wurden nicht verbunden:\n%2",
     u"The checksum file '%1' does not name these files; they were not joined:\n%2"},
    {u"Geprüft: '%1' stimmt mit '%2' überein.", u"Verified: '%1' matches '%2'."},
    {u"Geprüft mit %2: %1", u"Verified with %2: %1"},
    {u"Fortgesetzt: %1", u"Resumed: %1"},
    {u"Fortgesetzt und geprüft mit %2: %1", u"Resumed and verified with %2: %1"},
    {u"Die verbundene Datei '%1' stimmt nicht mit der Prüfsumme des Originals in '%2' überein.\n"
     u"Die Teildateien wurden nicht gelöscht.",
     u"The joined file '%1' does not match the original's checksum in '%2'.\nThe parts were not deleted."},
    {u"Legen Sie die Datei wieder unter ihren Namen und wiederholen Sie das Verbinden. Ist sie "
     u"endgültig verloren, löschen Sie die Aufzeichnung '%1' von Hand; erst dann kann wieder unter "
     u"diesem Namen verbunden werden.",
     u"Put the file back under its name and repeat the join. If it is lost for good, remove the "
     u"record '%1' by hand; only then can a join write this name again."},
    {u"Wiederholen Sie dasselbe Verbinden mit Löschen, sobald das möglich ist: es löscht diese "
     u"Teildateien dann. Bis dahin bleibt die Aufzeichnung '%1'.",
     u"Repeat the same join with deleting once that is possible: it deletes these parts then. Until "
     u"then the record '%1' stays."},
    {u"Das Verbinden in '%1' war schon vollständig; die Datei blieb, wie sie ist.",
     u"The join into '%1' was complete already; the file was left as it is."},
    {u"Diese Teildateien sind noch da; dasselbe Verbinden mit Löschen löscht sie:\n%1",
     u"These parts are still there; the same join with deleting deletes them:\n%1"},
    {u"nicht gelöscht: Löschen war nicht gewählt", u"not deleted: deleting was not chosen"},
    {u"Geprüft: Die Teildateien stimmen mit '%2' überein; '%1' selbst wurde nicht geprüft, %3.",
     u"Checked: the parts match '%2'; '%1' itself was not checked, %3."},
    {u"'%1' ist keine Teildatei (keine Teilnummer wie .001) und steht für keine Teildateien in "
     u"ihrem Ordner. Es wurde nichts verbunden.",
     u"'%1' is not a part (no part number such as .001) and stands for no parts in its folder. "
     u"Nothing was joined."},
    {u"Diese Dateien haben keine Teilnummer; es wurde nichts verbunden (--order listed verbindet "
     u"genau die angegebenen Dateien):\n%1",
     u"These files have no part number; nothing was joined (--order listed joins exactly the files "
     u"given):\n%1"},
    {u"Diese Dateien haben dieselbe Teilnummer:\n%1\nDa die Teildateien gelöscht werden sollen, wurde "
     u"nichts verbunden und nichts gelöscht.",
     u"These files have the same part number:\n%1\nAs the parts are to be deleted, nothing was joined or "
     u"deleted."},
    {u"denn die Prüfsummendatei hat keine Zeile für das Original",
     u"as the checksum file has no line for the original"},
    {u"denn die angegebenen Dateien sind nicht ihr ganzer Satz in der Folge der Teilnummern",
     u"as the files given are not its whole set in part-number order"},
    {u"Jetzt gelöscht:\n%1", u"Deleted now:\n%1"},
    {u"'%1' ist da und ist keine Teildatei; es wurde nichts verbunden. Um seine Teildateien zu "
     u"verbinden, geben Sie '%2' an (mit -o für einen anderen Namen) oder verschieben Sie die Datei.",
     u"'%1' exists and is not a part; nothing was joined. To join its parts, give '%2' (with -o for "
     u"another name) or move the file."},
    {u"Die Datei '%1' ist nicht da. Nur sie enthielt die Bytes dieser Teildateien, die ein "
     u"unterbrochenes Verbinden schon gelöscht hat:\n%2\nEs wurde nichts geschrieben und nichts "
     u"gelöscht.",
     u"The file '%1' is not there. Only it held the bytes of these parts, which an interrupted join "
     u"has deleted already:\n%2\nNothing was written or deleted."},
    {u"Diese Teildateien stimmten je mit ihrer Prüfsumme überein und wurden schon gelöscht; ihre Bytes "
     u"stehen jetzt nur in '%1':\n%2\nEin wiederholtes Verbinden ergibt dieselbe Datei; prüfen Sie die "
     u"Zeile des Originals in der Prüfsummendatei.",
     u"These parts each matched their checksum and have been deleted already; their bytes are now only "
     u"in '%1':\n%2\nRepeating the join gives the same file; check the original's line in the checksum "
     u"file."},
    {u"Teile geprüft mit %2: %1", u"Parts checked with %2: %1"},
    {u"'%1' ist ein %2-Archiv: Öffnen Sie es mit einem Packprogramm, um die ursprünglichen Dateien daraus zu "
     u"erhalten.",
     u"'%1' is a %2 archive: open it with an archiver to get the original files out of it."},
    {u"%2-Archiv: %1", u"%2 archive: %1"},
    {u"%1 (%2-Archiv)", u"%1 (%2 archive)"},
    {u"nicht gelöscht: Teilnummern fehlen, die verbundene Datei ist nicht das ganze Original",
     u"not deleted: part numbers are missing, the joined file is not the whole original"},
    {u"Die Prüfsummendatei '%1' beschreibt diese Teildateien nicht; es wurde nichts verbunden.\n"
     u"Sie nennt: %2\nDie Teildateien: %3\nNicht genannt: %4",
     u"The checksum file '%1' does not describe these parts; nothing was joined.\n"
     u"It names: %2\nThe parts: %3\nNot named: %4"},
    {u"Es fehlen Teildateien: %2\nDie Prüfsummendatei '%1' nennt sie auch nicht, doch sie entschuldigt keine "
     u"Lücke. Es wurde nichts verbunden.",
     u"Parts are missing: %2\nThe checksum file '%1' does not name them either, but it does not excuse a gap. "
     u"Nothing was joined."},
    {u"Was bis dahin in '%1' verbunden war, wurde entfernt.", u"What had been joined into '%1' was removed."},
    {u"'%1' ist unvollständig: Die Datei enthält nur die ersten %2 Bytes und ist nicht das Original. "
     u"Keine Teildatei wurde gelöscht; verbinden Sie sie erneut, um das Original zu erhalten.",
     u"'%1' is incomplete: the file holds only the first %2 bytes and is not the original. No part was "
     u"deleted; join them again to get the original."},
    {u"'%1' ist unvollständig: Die Datei enthält erst %2 Bytes und ist noch nicht das Original.",
     u"'%1' is incomplete: the file holds only %2 bytes so far and is not the original yet."},
};

// The enum value is used as a plain array index with no range check, which holds only while every
// JoinText value has its pair in Texts.
QString text(JoinText id, Language language) {
    const TextPair& pair = Texts[static_cast<int>(id)];
    return inLanguage(pair, language);
}

// QString::fromStdString reads the bytes as UTF-8, so paths must arrive as UTF-8 to show right.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// One path a line with no trailing newline; an empty vector gives an empty string, which leaves
// the %N it fills blank.
QString lines(const std::vector<std::string>& paths) {
    QStringList list;
    for (const std::string& path : paths)
        list.append(q(path));
    return list.join(u'\n');
}

// "m.001 … m.004, m.007": part names with runs of numbers shortened.
QString partRangesText(const std::vector<std::string>& paths) {
    // The dash keeps a slot of ChecksumOtherParts from staying blank: with nothing left out, its
    // last line reads "Not named: –".
    if (paths.empty())
        return QStringLiteral("–");
    return q(gapListText(partRanges(paths)));
}

// Gives the %2 reason of NotResumable. OutputMissing shares the OutputChanged text here only as a
// fallback, since notResumableText picks OutputGone for it. JournalUnreadable, JournalFailed and
// None leave the switch and, like any value it lacks, end up as "its record cannot be read".
QString resumeProblemText(const JoinResult& result, Language language) {
    switch (result.resume.problem) {
    case ResumeProblem::OtherParts:
        return text(JoinText::OtherParts, language);
    case ResumeProblem::OutputChanged:
    case ResumeProblem::OutputMissing: // told by a text of its own
        return text(JoinText::OutputChanged, language);
    case ResumeProblem::PartChanged:
        return text(JoinText::PartChanged, language).arg(q(result.resume.problemPath));
    case ResumeProblem::DeletedPartDamaged:
        return text(JoinText::DeletedPartDamaged, language).arg(q(result.resume.problemPath));
    case ResumeProblem::JournalUnreadable:
    case ResumeProblem::JournalFailed:
    case ResumeProblem::None:
        break;
    }
    return text(JoinText::JournalUnreadable, language);
}

// The reason told after each part a delete left standing. SystemError leaves the switch and is
// told by the system's own reason taken from part.systemError.
QString whyLeft(const PartLeft& part, Language language) {
    switch (part.why) {
    case PartLeft::Why::NotRegularFile:
        return SystemReasonText(NotRegularFile, language);
    case PartLeft::Why::NotTheFileRead:
        return text(JoinText::NotTheFileRead, language);
    case PartLeft::Why::NotAskedToDelete:
        return text(JoinText::NotAskedToDelete, language);
    case PartLeft::Why::OutputNotWhole:
        return text(JoinText::OutputNotWhole, language);
    case PartLeft::Why::SystemError:
        break;
    }
    return SystemReasonText(part.systemError, language);
}

} // namespace

// %1 is the file that could not be read, %2 the system's reason for error.systemError.
QString readFailureText(const OperationError& error, Language language) {
    return text(JoinText::ReadFailed, language).arg(q(error.path), SystemReasonText(error.systemError, language));
}

// For OutputMissing, %1 is the missing output and %2 the parts the interrupted run deleted, one a
// line. Otherwise %1 is the output, %2 the reason from resumeProblemText and %3 the interrupted
// join's record, which error.inputPath holds here. The advice about the record is added only when
// the output is missing or changed.
QString notResumableText(const JoinResult& result, Language language) {
    QString message =
        result.resume.problem == ResumeProblem::OutputMissing
            ? text(JoinText::OutputGone, language).arg(q(result.error.path), lines(result.resume.deletedEarlier))
            : text(JoinText::NotResumable, language)
                  .arg(q(result.error.path), resumeProblemText(result, language), q(result.error.inputPath));
    // The program never removes such a record itself: it is all that protects the output's bytes.
    if (result.resume.problem == ResumeProblem::OutputMissing || result.resume.problem == ResumeProblem::OutputChanged)
        message += u'\n' + text(JoinText::WhatToDoWithTheRecord, language).arg(q(result.error.inputPath));
    return message;
}

QString partsOnlyInOutputText(const JoinResult& result, const std::string& outputPath, Language language) {
    // A copy, so both lists can be told as one: first the parts deleted by the interrupted run,
    // then those deleted by this one. For example, deletedEarlier {m.001, m.002} and deletedParts
    // {m.003} give three lines in that order.
    std::vector<std::string> deleted = result.resume.deletedEarlier;
    deleted.insert(deleted.end(), result.deletion.deletedParts.begin(), result.deletion.deletedParts.end());
    if (deleted.empty())
        return {};
    // Every part matched, the whole did not: a repeat would end the same way.
    const JoinText id =
        result.verification.outputDamaged ? JoinText::MatchedPartsOnlyInOutput : JoinText::PartsOnlyInOutput;
    return text(id, language).arg(q(outputPath), lines(deleted));
}

QString incompleteOutputText(const JoinResult& result, Language language) {
    // Unset means no file was left under the output's name. A held value of 0 still yields a
    // message, because only the absence of a value is tested.
    if (!result.incompleteOutputBytes)
        return {};
    // With parts deleted on the way the file is all that holds their bytes: it is to be resumed.
    const bool toResume = !result.resume.deletedEarlier.empty() || !result.deletion.deletedParts.empty();
    // The byte count is formatted by QString::number and then grouped by GroupDigits before it
    // fills %2; %1 is result.outputPath, not a path passed in.
    return text(toResume ? JoinText::IncompleteOutputToResume : JoinText::IncompleteOutput, language)
        .arg(q(result.outputPath), GroupDigits(QString::number(*result.incompleteOutputBytes)));
}

QString partsLeftText(const JoinResult& result, const std::string& outputPath, Language language) {
    if (result.deletion.partsLeft.empty())
        return {};
    // Each left part becomes one line, "path: reason", with the reason from whyLeft.
    QStringList left;
    for (const PartLeft& part : result.deletion.partsLeft)
        left.append(q(part.path) + QStringLiteral(": ") + whyLeft(part, language));
    QString message = text(JoinText::CompleteButPartsLeft, language).arg(q(outputPath), left.join(u'\n'));
    // The record's path is derived from outputPath by joinJournalPath, not read from the result.
    // It is told only when the record was kept and deleting had been asked for; without a request,
    // nothing can finish deleting later.
    if (result.deletion.journalKept && result.deletion.requested)
        message += u'\n' + text(JoinText::JournalKept, language).arg(q(joinJournalPath(outputPath)));
    return message;
}

QString alreadyCompleteText(const JoinResult& result, const std::string& outputPath, Language language) {
    // %1 is the output left as it is. The parts deleted by this run follow, then the parts still
    // there.
    QString message = text(JoinText::AlreadyComplete, language).arg(q(outputPath));
    if (!result.deletion.deletedParts.empty())
        message += u'\n' + text(JoinText::DeletedNow, language).arg(lines(result.deletion.deletedParts));
    // With deleting asked for, the left parts are told with their reasons by partsLeftText, which
    // opens with its own line that the join is complete.
    if (result.deletion.requested) {
        if (const QString left = partsLeftText(result, outputPath, language); !left.isEmpty())
            message += u'\n' + left;
        return message;
    }
    // Without a request, only the paths are listed, under a note that the same join with deleting
    // would remove them.
    std::vector<std::string> kept;
    for (const PartLeft& part : result.deletion.partsLeft)
        kept.push_back(part.path);
    if (!kept.empty())
        message += u'\n' + text(JoinText::LeftoversKept, language).arg(lines(kept));
    return message;
}

QString partsVerifiedText(const JoinResult& result, const std::string& outputPath, Language language) {
    // %3 says why the output itself went unchecked: the checksum file has no line for the
    // original, or else the files given are not its whole set in part-number order.
    const JoinText why = result.verification.noOriginalLine ? JoinText::PartsOnlyNoOriginal : JoinText::NotTheWholeSet;
    return text(JoinText::PartsVerified, language)
        .arg(q(outputPath), q(result.verification.checksumPath), text(why, language));
}

QString notAPartText(const std::string& path, Language language) {
    return text(JoinText::NotAPart, language).arg(q(path));
}

QString originalExistsText(const std::string& path, const std::string& firstPart, Language language) {
    return text(JoinText::OriginalExists, language).arg(q(path), q(firstPart));
}

QString withoutPartNumberText(const std::vector<std::string>& paths, Language language) {
    return text(JoinText::WithoutPartNumber, language).arg(lines(paths));
}

QString sameNumberText(const std::vector<std::string>& paths, Language language) {
    return text(JoinText::SameNumberWithDelete, language).arg(lines(paths));
}

QString resumedText(const JoinResult& result, const std::string& outputPath, Language language) {
    // %1 is how many parts the interrupted run had already deleted, which is the size of
    // deletedEarlier; %2 is the output they are in.
    return text(JoinText::Resumed, language).arg(QString::number(result.resume.deletedEarlier.size()), q(outputPath));
}

namespace {

// The repair's end alone, its notes told apart.
SetRepair recoveryStatusOnly(const SetRepair& repair) {
    // The copy keeps status and every field other than the six lists, so RepairOutcomeLines given
    // it tells only how the repair ended and repeats no note.
    SetRepair status = repair;
    status.rebuilt.clear();
    status.notRebuilt.clear();
    status.earlierTempsRemoved.clear();
    status.earlierTempsKept.clear();
    status.stranded.clear();
    status.passedOver.clear();
    return status;
}

} // namespace

QString checksumProblemText(const JoinResult& result, Language language) {
    const OperationError& error = result.error;
    switch (error.kind) {
    // A nonzero systemError means the checksum file could not be read, and its reason is told.
    // With 0 the file was read but lists no parts.
    case OperationError::Kind::ChecksumFileUnusable:
        if (error.systemError != 0)
            return text(JoinText::ChecksumUnreadable, language)
                .arg(q(error.path), SystemReasonText(error.systemError, language));
        return text(JoinText::NoChecksums, language).arg(q(error.path));
    case OperationError::Kind::ChecksumPartsMissing:
        // Here %1 is error.inputPath, the checksum file, and %2 lists the parts it names that are
        // missing.
        return text(JoinText::ChecksumPartsMissing, language)
            .arg(q(error.inputPath), lines(result.verification.checksumMissing));
    case OperationError::Kind::RecoveryFailed:
        // The notes, and why the recovery files went unused, are told already (rebuiltPartsText).
        if (!result.verification.checksumMissing.empty())
            return RepairTextById(RepairText::PartsMissing, language).arg(lines(result.verification.checksumMissing));
        return RepairOutcomeLines(recoveryStatusOnly(result.recovery), {}, language).join(u'\n');
    case OperationError::Kind::ChecksumSetDisagrees:
        // A gap is told on its own; only without gaps are the named, given and not-named parts
        // compared, each shortened by partRangesText, for example "It names: m.001 … m.004", "The
        // parts: m.001 … m.005" and "Not named: m.005".
        if (!result.verification.gaps.empty())
            return text(JoinText::ChecksumGap, language)
                .arg(q(error.inputPath), q(gapListText(result.verification.gaps)));
        return text(JoinText::ChecksumOtherParts, language)
            .arg(q(error.inputPath), partRangesText(result.verification.namedParts),
                 partRangesText(result.verification.givenParts), partRangesText(result.verification.notNamed));
    case OperationError::Kind::ChecksumMismatch: {
        // The note that the partly joined output was removed is appended to both mismatch messages
        // whenever unverifiedOutputRemoved is set.
        const QString removed =
            result.verification.unverifiedOutputRemoved
                ? u'\n' + text(JoinText::UnverifiedOutputRemoved, language).arg(q(result.outputPath))
                : QString();
        // When the output is not the damaged one, a part failed: %1 is that part (error.path) and
        // %2 the checksum file (error.inputPath).
        if (!result.verification.outputDamaged)
            return text(JoinText::PartDamaged, language).arg(q(error.path), q(error.inputPath)) + removed;
        // Parts deleted on the way are named by partsOnlyInOutputText.
        return text(result.deletion.deletedParts.empty() && result.resume.deletedEarlier.empty()
                        ? JoinText::OutputDamagedNothingDeleted
                        : JoinText::OutputDamaged,
                    language)
                   .arg(q(error.path), q(error.inputPath)) +
               removed;
    }
    // Any other kind of error has no checksum text, and the function returns an empty QString.
    default:
        break;
    }
    return {};
}

QString rebuiltPartsText(const JoinResult& result, Language language) {
    // The repair's notes come first. For a Stale or Ambiguous status, the recovery files were
    // passed over while the join went on, so that end is added from the status-only copy; for
    // other statuses the notes alone are told.
    QStringList told = RepairNoteLines(result.recovery, language);
    // Recovery files the join went on without are named with why.
    const SetRepair::Status status = result.recovery.status;
    if (status == SetRepair::Status::Stale || status == SetRepair::Status::Ambiguous)
        told << RepairOutcomeLines(recoveryStatusOnly(result.recovery), {}, language);
    return told.join(u'\n');
}
QString leftOutText(const JoinResult& result, Language language) {
    // %1 is the checksum file, %2 the listed files that it does not name and that were not joined.
    if (result.verification.leftOut.empty())
        return {};
    return text(JoinText::LeftOut, language)
        .arg(q(result.verification.checksumPath), lines(result.verification.leftOut));
}

QString verifiedText(const std::string& outputPath, const std::string& checksumPath, Language language) {
    return text(JoinText::Verified, language).arg(q(outputPath), q(checksumPath));
}

namespace {

// ArchiveKind::None, and any value the switch lacks, give an empty name. Callers test for None
// before they use it.
QString archiveName(ArchiveKind kind) {
    switch (kind) {
    case ArchiveKind::SevenZip:
        return QStringLiteral("7-Zip");
    case ArchiveKind::Rar:
        return QStringLiteral("RAR");
    case ArchiveKind::None:
        break;
    }
    return {};
}

QString checkNoticeText(const JoinResult& result, const std::string& outputPath, Language language) {
    // A resume counts only when this run completed, so a resumed run that failed gets no resume
    // notice.
    const bool resumed = result.resume.resumed && result.outcome == OperationOutcome::Completed;
    // Only the parts matched and the output itself went unchecked. Both names pass through
    // fileNameOf, keeping the status bar short.
    if (!resumed && !result.verification.verified && result.verification.partsVerified)
        return text(JoinText::PartsCheckedNotice, language)
            .arg(q(fileNameOf(outputPath)), q(fileNameOf(result.verification.checksumPath)));
    // Neither resumed nor verified, and without a parts-only check, there is nothing to tell.
    if (!resumed && !result.verification.verified)
        return {};
    // VerifiedNotice is reached only with verified set, because an unresumed, unverified result
    // has already returned. In these texts %1 is the output's name and %2 the checksum file's
    // name, even though %2 comes first in them.
    const JoinText id = !resumed                       ? JoinText::VerifiedNotice
                        : result.verification.verified ? JoinText::ResumedVerifiedNotice
                                                       : JoinText::ResumedNotice;
    // The status bar names the checksum file, which may be another tool's, as the full reports do.
    if (id == JoinText::ResumedNotice)
        return text(id, language).arg(q(fileNameOf(outputPath)));
    return text(id, language).arg(q(fileNameOf(outputPath)), q(fileNameOf(result.verification.checksumPath)));
}

} // namespace

QString archiveText(const JoinResult& result, const std::string& outputPath, Language language) {
    if (result.archive == ArchiveKind::None)
        return {};
    return text(JoinText::Archive, language).arg(q(outputPath), archiveName(result.archive));
}

namespace {

// Builds the status bar's combined check and archive notice; it is empty only when neither
// applies.
QString checkAndArchiveNoticeText(const JoinResult& result, const std::string& outputPath, Language language) {
    const QString checked = checkNoticeText(result, outputPath, language);
    // With no archive, the check notice stands alone and may be empty.
    if (result.archive == ArchiveKind::None)
        return checked;
    // The status bar's panel is narrow: the kind of archive follows a notice that is there already.
    if (checked.isEmpty())
        return text(JoinText::ArchiveNotice, language).arg(q(fileNameOf(outputPath)), archiveName(result.archive));
    return text(JoinText::ArchiveAfterNotice, language).arg(checked, archiveName(result.archive));
}

} // namespace

// Chooses the status bar's notice: the rebuilt-parts count when recovery rebuilt any part,
// otherwise the check and archive notice.
QString joinNoticeText(const JoinResult& result, const std::string& outputPath, Language language) {
    // With no part rebuilt, the status bar gets the check and archive notice. Once parts were
    // rebuilt, the count replaces it, so resume and archive are not told in the panel.
    if (result.recovery.rebuilt.empty())
        return checkAndArchiveNoticeText(result, outputPath, language);
    // The panel is narrow: of the rest it says only whether the join was verified; the message
    // box has named the rebuilt parts.
    const RepairText id = result.verification.verified ? RepairText::RebuiltCountVerified : RepairText::RebuiltCount;
    // The count fills the repair text's %1 directly from rebuilt.size(); RebuiltCountVerified is
    // chosen only when the output matched its checksum.
    return RepairTextById(id, language).arg(result.recovery.rebuilt.size());
}
