#pragma once

#include "engine/integrity/DigestKind.h"

#include <string>
#include <string_view>
#include <vector>

// The checksum files a join and a verification read beside the parts: our own NAME.sha256 and
// what other tools leave there.
enum class ChecksumFormat {
    Sha256Sums, // sha256sum's text (ours); also any file without a suffix below
    Sha512Sums, // sha512sum's
    Sha1Sums,   // sha1sum's
    Md5Sums,    // md5sum's
    Sfv,        // "name CRC32" lines, ";" comments
    CrcFile,    // a file manager's "filename=", "size=", "crc32=" of the whole original
};

// Every format, in the order a join prefers them when several lie beside the parts: ours first.
const std::vector<ChecksumFormat>& checksumFormatsByPreference();

// ".sha256", ".md5", ….
std::string_view checksumSuffix(ChecksumFormat format);

DigestKind digestKindOf(ChecksumFormat format);

// The format the file name says; Sha256Sums for a name without one of the suffixes.
ChecksumFormat checksumFormatOfPath(std::string_view path);

// Whether the file name ends in one of the suffixes after a name of its own.
bool hasChecksumSuffix(std::string_view path);

// The path without its checksum suffix ("dir/movie.avi.md5" gives "dir/movie.avi"); the path
// itself when it has none.
std::string checksumFileOwner(std::string_view path);
