#pragma once

#include "engine/operation/Language.h"
#include "engine/rejoin/RejoinBatchTexts.h"

#include <QString>

// The main window's numbered texts (ids 1 to 32) in either language; empty text for any other id. Messages are composed
// by concatenating these.
QString TextById(int id, Language language);
