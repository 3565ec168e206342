#pragma once

#include "engine/operation/Language.h"

#include <QString>

// Why a system call failed, as the user reads it: the system's own text for an errno, or the
// program's words, in `language`, for a file that is no regular file (NotRegularFile).
QString SystemReasonText(int systemError, Language language);
