#pragma once

#include "engine/operation/Language.h"

// Qt's own dialogs (the Add dialog, the input box) and the message box buttons in the program's
// language rather than the system's.
void applyQtDialogLanguage(Language language);
