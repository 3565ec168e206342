#pragma once

#include "engine/operation/Language.h"
#include "engine/rejoin/RejoinBatchTexts.h"

#include <QString>

// The main window's texts under their table numbers. Messages are composed by concatenating
// them: a "Start" text goes before a name or a count, its "End" after it.
enum class MainText : int {
    DateFormat = 1,          // the list's date layout, "dd.mm.yy hh:nn"
    WebAddress = 2,          // the program's website
    TooFewParts = 3,         // the settings give fewer than two parts
    ExistsQuestionStart = 4, // "The file '" before a path
    OverwriteAllEnd = 5,     // "' already exists", overwrite it and all following files?
    BatchBannerLine = 6,     // texts 6 to 10: the batch file's own lines
    BatchWebLine = 7,
    BatchKeyLine1 = 8,
    BatchKeyLine2 = 9,
    BatchKeyLine3 = 10,
    AddFilesTitle = 11,          // the Add dialog's title
    DeleteOneQuestionStart = 12, // around the count of files to take off the list: one ...
    DeleteOneQuestionEnd = 13,
    DeleteSomeQuestionStart = 14, // ... or several
    DeleteSomeQuestionEnd = 15,
    ProgramName = 16,
    ProgramVersion = 17,
    MessageTitle = 18,
    FilesSelected = 19, // after a count
    FilesInList = 20,   // after a count
    RenameEnd = 21,     // "' already exists", choose a new name?
    NewNameCaption = 22,
    NewNamePrompt = 23,
    MissingFileStart = 24, // "File '" before a path
    SkippedEnd = 25,       // "' not found", the file was skipped
    Error = 26,
    Cancelled = 27, // the user stopped an operation; its files are incomplete
    ClearListQuestion = 28,
    FeedbackAddress = 29,
    LanguageLocked = 30, // no change of language while files are listed
    NotEnoughSpace = 31,
    WriteError = 32,
};

// The main window's text under its table number (1 to 32) in either language; empty text for
// any other number.
QString TextById(int id, Language language);
QString TextById(MainText text, Language language);
