#pragma once

// Lets screen readers see the caption buttons that a painted title bar draws: a window with an
// enhanced form that draws its frame gets them as buttons after its own children, named in the
// program's language and pressed as a click presses them. Installed once; later calls do nothing.
void installCaptionButtonAccessibility();
