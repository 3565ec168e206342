/*
 * Names each message of the verify command; the enumerator order is the row order of the table
 * that VerifyTextById reads.
 */
#pragma once

#include "engine/operation/Language.h"

#include <QString>

// What `parcelon verify` says.
enum class VerifyText {
    Ok,
    Failed,
    Missing,
    Unreadable,      // %1 the system's reason
    NotChecksumFile, // %1 path
    PartsConfirmed,
    OriginalConfirmed,
    NotConfirmed,
    SomeFileFailed,
    NotNamed,
    NotTheSet,
    PartsJoinIntoOriginal,
    PartsDoNotJoin,
};

QString VerifyTextById(VerifyText text, Language language);
