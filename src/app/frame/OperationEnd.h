#pragma once

#include "engine/operation/Language.h"
#include "engine/operation/OperationResult.h"

#include <QString>

struct JoinResult;
struct SplitResult;
struct SpecialSplitResult;

// What the desktop is told when an operation has ended: which operation, how it ended, and on
// which file. Built from the engine's result on the UI thread.
struct OperationEnd {
    enum class Kind { Split, SpecialSplit, Join };

    Kind kind = Kind::Split;
    OperationOutcome outcome = OperationOutcome::Completed;
    QString subject;       // the file split, or the file joined into (file name only)
    int partCount = 0;     // parts written by a split
    bool verified = false; // a join whose parts and output matched their checksum file
    int rebuiltCount = 0;  // parts a join rebuilt from recovery files before it began
    OperationError error;
    // Why it failed or was refused, as the window's message says it; empty where the error's
    // file and the system's reason tell it.
    QString germanReason;
    QString englishReason;

    const QString& reasonIn(Language language) const {
        return language == Language::German ? germanReason : englishReason;
    }
};

OperationEnd operationEndOf(const SplitResult& result);
OperationEnd operationEndOf(const SpecialSplitResult& result);
OperationEnd operationEndOf(const JoinResult& result);
