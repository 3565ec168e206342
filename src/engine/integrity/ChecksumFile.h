#pragma once

#include "engine/integrity/ChecksumEntry.h"
#include "engine/integrity/DigestKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// "<digest>  <name>\n". A name holding a backslash, newline or carriage return is escaped as
// sha256sum escapes it: the line starts with a backslash and those characters become "\\",
// "\n" and "\r".
std::string checksumLine(const ChecksumEntry& entry);

// The name as sha256sum shows it in its reports: with "\\", "\n" and "\r" and a backslash
// before it when it holds one of those characters, so that every report line is one line.
std::string checksumReportName(const std::string& fileName);

// The entries of a checksum file's text, in order; std::nullopt when a line is not a checksum
// line (comment lines starting with "#" and empty lines aside) or no line is. Accepts what
// sha256sum writes: escaped names, the "*" binary marker, CR LF line ends, uppercase digits, and
// the tagged lines of its --tag option ("SHA256 (name) = digest"); for another kind what md5sum,
// sha1sum or sha512sum write in the same way ("MD5 (name) = digest").
std::optional<std::vector<ChecksumEntry>> parseChecksumText(const std::string& text,
                                                            DigestKind kind = DigestKind::Sha256);

// The run a checksum file's parts belong to: the original's name of the first entry that is a
// part ("movie.avi" for "movie.avi.003"); empty when no entry is a part.
std::string runNameAmong(const std::vector<ChecksumEntry>& entries);

// The entry that names the original of the run `runName`, whatever the checksum file is called:
// the name `runName` when an entry has it, else the one name that is no part of the run; empty
// when there is none (a file listing parts only) or more than one such name.
std::string originalNameAmong(const std::vector<ChecksumEntry>& entries, const std::string& runName);

// The checksum file that belongs to an original: its path with ".sha256" appended.
std::string checksumFilePath(const std::string& originalPath);

// Writes the entries to `path` safely: into a new file beside it, synced, then renamed over
// `path`, so that a failure never leaves a half-written checksum file. Returns 0 or the errno.
// A `comment` goes first, as a line starting with "# ", which sha256sum passes over.
[[nodiscard]] int writeChecksumFile(const std::string& path, const std::vector<ChecksumEntry>& entries,
                                    const std::string& comment = {});

struct ChecksumFileReading {
    int systemError = 0; // errno when the file could not be read
    // The entries; std::nullopt when the file was read but is no checksum file.
    std::optional<std::vector<ChecksumEntry>> entries;
    DigestKind kind = DigestKind::Sha256;
    std::optional<std::int64_t> wholeSize; // the size of the one file it names, when it says (a .crc)
};

// Far more than the lines of any split; a bigger file is read as no checksum file at all.
inline constexpr std::int64_t LargestChecksumFile = std::int64_t{64} << 20;

// Reads a checksum file in the format its name says (checksumFormatOfPath).
[[nodiscard]] ChecksumFileReading readChecksumFile(const std::string& path);
