#pragma once

#include "core/SettingsFileRead.h"
#include "core/TBReg.h"
#include "engine/operation/Language.h"

#include <QString>

// The message shown when a save to the settings file could not be made.
QString StoreFailureText(const TBRegWriteFailure& failure, Language language);

// The message shown when the settings file exists but cannot be read (read.failed()).
// The command-line tool does nothing when its stored settings cannot be read.
QString StoreReadFailedText(const QString& storePath, const SettingsFileRead& read, Language language);
QString StoreReadProblemText(const QString& storePath, const SettingsFileRead& read, Language language);
