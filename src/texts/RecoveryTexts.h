#pragma once

#include "engine/operation/Language.h"
#include "engine/recovery/SetRepair.h"

#include <QString>
#include <QStringList>

// What the window and parcelon say about a set's recovery files: a repair, a look at them, a join
// that rebuilt parts first.
enum class RepairText {
    NoRecoveryFiles, // %1 the set's name
    Incomplete,      // %1 the set's name
    Whole,           // %1 the set's name
    Repaired,        // %1 the set's name
    NotEnough,       // %1 lost files, %2 recovery parts more needed
    Unsolvable,
    DamagedRecovery, // %1 path
    Mismatch,        // %1 path
    RebuiltMissing,  // %1 name
    RebuiltDamaged,  // %1 name, %2 the name the damaged file is kept under
    CanRepair,       // %1 the set's name
    Stopped,
    RebuiltCount,         // %1 the number of parts rebuilt (the window's status bar)
    RebuiltCountVerified, // %1 the number of parts rebuilt, the join verified
    Stale,                // %1 the part the checksum file decides on
    Ambiguous,            // %1 the set's name
    NotRebuilt,           // %1 files the recovery files name that are none of the set's parts
    EarlierTempsRemoved,  // %1 the temporary files of an interrupted repair
    Stranded,             // %1 name, %2 the checked rebuild, %3 the damaged file
    PartsMissing,         // %1 the parts, one a line
    StaleRebuilt,         // %1 the part rebuilt
    FolderNotWritable,    // %1 the folder of the parts
    AnotherRepair,        // %1 the record of the repair at work
    TooLarge,             // %1 the most lost slices one repair rebuilds
    PassedOverNotRegular, // %1 name
    PassedOverUnreadable, // %1 name, %2 the system's reason
    PassedOverDamaged,    // %1 name
    PassedOverForeign,    // %1 name
    WholeButUndescribed,  // %1 the parts the recovery files do not describe
    EarlierTempsKept,     // %1 files with a temporary's name that the interrupted repair's record does not prove
};

QString RepairTextById(RepairText text, Language language);

// The lines that tell how a look at or repair of a set ended (RepairNoteLines first); for a failure
// only the notes: the failure takes the error path.
QStringList RepairOutcomeLines(const SetRepair& repair, const std::string& setName, Language language);

// What a repair did or found on its way, whatever its end: the files rebuilt, the temporaries of
// an interrupted repair removed, the files named that are none of the set's parts, and where the
// bytes of a part are whose final move failed.
QStringList RepairNoteLines(const SetRepair& repair, Language language);
