#pragma once

#include <string>
#include <string_view>

// `path` made absolute, with "." and ".." resolved and its folder's links followed, but not a link
// that is the file itself: two names give the same text when they name the same directory entry,
// whether or not the file exists.
std::string normalisedPath(const std::string& path);

// `path` with ".", ".." and doubled slashes resolved as text only, without a look at the disk that
// could fail: two spellings of one name in one folder compare equal ("./m.001" and "m.001").
std::string lexicalPath(const std::string& path);

// The folder that holds a path, as a path to open or sync: "." for a bare name, "/" for a file
// at the root, otherwise without a "/" at its end.
std::string folderOf(const std::string& path);

// The text of a path up to and with its last "/" ("" for a bare name): put before another name,
// it names that file in the same folder.
std::string folderPrefixOf(std::string_view path);

// Makes the folder's entries (a created, renamed or removed file) durable. 0 or the errno.
[[nodiscard]] int syncFolder(const std::string& folder);
