#pragma once

#include <string>

// One line of a checksum file in the text format of GNU sha256sum (or of its kin).
struct ChecksumEntry {
    std::string hexDigest; // lowercase hex digits, as many as its kind has (64 for SHA-256)
    std::string fileName;  // as the line names it, unescaped
};
