#pragma once

#include "engine/integrity/ChecksumEntry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The entries of an SFV file: "name CRC32" lines (the CRC-32 in 8 hex digits after the last
// blank), ";" comment lines and empty lines aside. std::nullopt when a line is none of these or
// no line names a file.
std::optional<std::vector<ChecksumEntry>> parseSfvText(const std::string& text);

// What a file manager's .crc says of the original it was made for.
struct CrcFileContent {
    ChecksumEntry original;           // its file name and CRC-32
    std::optional<std::int64_t> size; // its size, when the file gives one
};

// "filename=", "size=" and "crc32=" lines (other keys are left alone). std::nullopt when the
// name or the CRC-32 is missing or malformed, a key is given twice with different values, or the
// name is no plain file name (it holds a "/", or is "." or ".."): it names a file in the .crc's
// own folder, never a path.
std::optional<CrcFileContent> parseCrcFileText(const std::string& text);
