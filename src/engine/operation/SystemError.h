#pragma once

#include <string>

// The error of a FIFO, a device or a socket where the bytes of a file are wanted. No errno: the
// system's nearest, EINVAL ("Invalid argument"), would tell the user nothing.
inline constexpr int NotRegularFile = 0x10000;

// The system's own text for an errno ("No space left on device"), or "Not a regular file".
std::string systemErrorText(int systemError);
