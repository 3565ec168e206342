#pragma once

#include "engine/operation/Language.h"

#include <QString>

// Texts of the main window that its numbered table has no room for.
enum class WindowText {
    CloseWhileRunning, // a question: stop the running operation and close the window?
};

QString WindowTextById(WindowText text, Language language);
