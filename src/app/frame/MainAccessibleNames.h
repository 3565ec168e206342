#pragma once

#include "dialogs/DialogCaptionTable.h"

// What a screen reader calls the main window's controls that show no caption of their own.
inline constexpr AccessibleName MainAccessibleNames[] = {
    {"ListView1Report", {u"Dateiliste", u"File list"}},
    {"ListView1Names", {u"Dateiliste", u"File list"}},
    {"ProgressBar1", {u"Fortschritt", u"Progress"}},
};
