#pragma once

#include "core/TBReg.h"
#include "engine/operation/Language.h"

// The language as the window stores it, shared with the command-line tool: a group of two flags,
// English first. A missing or unknown value is English.
Language ReadStoredLanguage(const TBReg& store);
void StoreLanguage(const TBReg& store, Language language);
