#pragma once

#include "engine/operation/Language.h"

#include <QString>

// What the desktop's notification says when an operation ends while the window is in the background.
enum class DesktopNoticeText {
    SplitComplete,        // %1 the file split, %2 how many parts
    SpecialSplitComplete, // %1 how many parts
    JoinComplete,         // %1 the file joined into
    JoinVerified,         // %1 the file joined into, checked against its checksum file
    SplitFailed,          // %1 the file split (may be empty)
    SpecialSplitFailed,
    JoinFailed,          // %1 the file joined into
    SeeTheWindow,        // the body when the reason is only in the window
    JoinRebuilt,         // %1 the file joined into, %2 OnePartRebuilt or PartsRebuilt
    JoinVerifiedRebuilt, // the same, checked against its checksum file
    OnePartRebuilt,
    PartsRebuilt, // %1 how many parts were rebuilt from recovery files
};

QString DesktopNoticeTextById(DesktopNoticeText text, Language language);
