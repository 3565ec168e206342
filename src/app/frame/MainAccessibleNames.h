#pragma once

#include "dialogs/DialogCaptionTable.h"

// What a screen reader calls the main window's controls that show no caption of their own.
inline constexpr AccessibleName MainAccessibleNames[] = {
    {"ListView1Report", {u"Dateiliste", u"File list"}},
    {"ListView1Names", {u"Dateiliste", u"File list"}},
    {"ProgressBar1", {u"Fortschritt", u"Progress"}},
    // The toolbar's button for what does not fit; the band's width hides it until then.
    {"qt_toolbar_ext_button", {u"Weitere Schaltflächen", u"More buttons"}},
    // The caption's no-break spaces only widen the button.
    {"ToolButton4", {u"Hinzufügen", u"Add"}},
};

// The status bar's lamps: the green one is lit while the program waits, the red one while it
// works. Looked up in the status bar only, as dialogs have images of these names too.
inline constexpr AccessibleName StatusLampNames[] = {
    {"Image1", {u"Bereit", u"Ready"}},
    {"Image2", {u"Arbeitet", u"Working"}},
};
