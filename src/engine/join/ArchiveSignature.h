#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

// Archive formats whose volumes users join: the joined file is then the archive, which an
// archiver opens, and not the file that was packed into it.
enum class ArchiveKind { None, SevenZip, Rar };

// The archive format whose signature `head` begins with.
ArchiveKind archiveKindOf(std::string_view head);

// The archive format the file at `path` begins with, read through a descriptor of its own that
// must reach the file `written` describes (the one just written, not one put in its place).
// None also when it cannot be read: the answer is advice and never changes an operation's outcome.
ArchiveKind archiveKindAtStartOf(const std::string& path, const struct stat& written);
