#pragma once

#include <QString>

// What the launchers and the file managers' entries write alike into desktop entry files.

// A text with the escapes of a desktop entry string value.
QString DesktopStringValue(const QString& text);

// A path as one argument of a launcher's Exec line: quoted, with the escapes the desktop entry
// format needs inside quotes and inside a string value.
QString ExecArgument(const QString& path);
