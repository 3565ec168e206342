#pragma once

#include "engine/operation/Language.h"

#include <QString>
#include <string>
#include <vector>

// What a split tells about the files an earlier split of the same file left in the folder, and
// about its script; shared by the window and the command-line tool.
enum class EarlierSplitText {
    FilesRemoved,             // %1 the files removed, proven by the earlier split's checksum file
    UnprovenFilesLeft,        // %1 the files named like an earlier split's that were left alone
    UnprovenPartsQuestion,    // %1 the unproven lookalike parts; a question: split anyway?
    UnprovenPartsRefused,     // %1 the unproven lookalike parts; the tool's refusal
    ScriptNotExecutable,      // %1 the script, %2 the system's reason
    UnprovenRecoveryQuestion, // %1 unproven earlier recovery files (and lookalike parts); split anyway?
    UnprovenRecoveryRefused,  // %1 unproven earlier recovery files (and lookalike parts); the tool's refusal
    MoreFiles,                // %1 how many names are not shown, %2 how many there are in all
};

QString EarlierSplitTextById(EarlierSplitText text, Language language);

// The question (or the tool's refusal) about unproven files a split would leave: about recovery
// files when there are any among them, else about lookalike parts.
EarlierSplitText UnprovenFilesText(const std::vector<std::string>& paths, bool question);

// The text with the names for its %1: a short list of file names, followed by how many more
// there are when there are many.
// A short list of file names, one a line, followed by how many more there are when there are many.
QString ShortFileList(const std::vector<std::string>& names, Language language);

QString EarlierSplitTextWithFiles(EarlierSplitText text, const std::vector<std::string>& names, Language language);
