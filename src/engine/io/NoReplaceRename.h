#pragma once

#include <string>

// Moves `from` to `to` only while nothing is at `to`: 0, or the errno (EEXIST when something is).
// Where the file system has no such rename, a hard link and the removal of the old name do the
// same; where it has no hard links either, the move is refused (ENOTSUP) rather than made with a
// rename that could replace a file appearing at `to` meanwhile.
[[nodiscard]] int renameNoReplace(const std::string& from, const std::string& to);
