#pragma once

// Has every tab bar read by a screen reader as Qt reads it, but with a tab focused only while its
// bar has the keyboard focus: Qt's own calls the current tab focused always, so a closed dialog's
// tab stays "focused" for the screen reader beside the control that really is.
void installTabBarAccessibility();
