#pragma once

#include "dialogs/DialogCaptionTable.h"

// What a screen reader calls the main window's controls that show no caption of their own.
inline constexpr AccessibleName MainAccessibleNames[] = {
    {"ListView1Report", {u"Dateiliste", u"File list"}},
    {"ListView1Names", {u"Dateiliste", u"File list"}},
    {"ProgressBar1", {u"Fortschritt", u"Progress"}},
};

// The status bar's lamps: the green one is lit while the program waits, the red one while it
// works. Looked up in the status bar only, as dialogs have images of these names too.
inline constexpr AccessibleName StatusLampNames[] = {
    {"Image1", {u"Bereit", u"Ready"}},
    {"Image2", {u"Arbeitet", u"Working"}},
};
