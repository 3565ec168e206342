#pragma once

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
    OperationError error;
};

OperationEnd operationEndOf(const SplitResult& result);
OperationEnd operationEndOf(const SpecialSplitResult& result);
OperationEnd operationEndOf(const JoinResult& result);
