/*
 * Maps each checksum file format to its suffix and digest kind, and reads the format back from a
 * file name. The preference list also fixes the order in which suffixes are tried, so
 * checksumFormatOfPath, hasChecksumSuffix and checksumFileOwner all work through endsInSuffixOf
 * over that one list.
 */
#include "engine/integrity/ChecksumFormat.h"

const std::vector<ChecksumFormat>& checksumFormatsByPreference() {
    // A function-local static, built on the first call and shared by every later one.
    static const std::vector<ChecksumFormat> formats = {
        ChecksumFormat::Sha256Sums, ChecksumFormat::Sha512Sums, ChecksumFormat::Sha1Sums,
        ChecksumFormat::Md5Sums,    ChecksumFormat::Sfv,        ChecksumFormat::CrcFile,
    };
    return formats;
}

std::string_view checksumSuffix(ChecksumFormat format) {
    switch (format) {
    case ChecksumFormat::Sha256Sums:
        return ".sha256";
    case ChecksumFormat::Sha512Sums:
        return ".sha512";
    case ChecksumFormat::Sha1Sums:
        return ".sha1";
    case ChecksumFormat::Md5Sums:
        return ".md5";
    case ChecksumFormat::Sfv:
        return ".sfv";
    case ChecksumFormat::CrcFile:
        // Breaking out makes the ".crc" after the switch answer both CrcFile and any value outside
        // the enum.
        break;
    }
    return ".crc";
}

DigestKind digestKindOf(ChecksumFormat format) {
    switch (format) {
    case ChecksumFormat::Sha256Sums:
        return DigestKind::Sha256;
    case ChecksumFormat::Sha512Sums:
        return DigestKind::Sha512;
    case ChecksumFormat::Sha1Sums:
        return DigestKind::Sha1;
    case ChecksumFormat::Md5Sums:
        return DigestKind::Md5;
    case ChecksumFormat::Sfv:
    // SFV and .crc files both hold CRC-32 values, so both break out to the shared Crc32 return.
    case ChecksumFormat::CrcFile:
        break;
    }
    return DigestKind::Crc32;
}

namespace {

bool endsInSuffixOf(std::string_view path, ChecksumFormat format) {
    const std::string_view suffix = checksumSuffix(format);
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last path component counts, and it must be longer than the suffix: "dir/.md5" gives
    // ".md5", which is no longer than ".md5", so the result is false.
    return name.size() > suffix.size() && name.ends_with(suffix);
}

} // namespace

ChecksumFormat checksumFormatOfPath(std::string_view path) {
    for (const ChecksumFormat format : checksumFormatsByPreference()) {
        if (endsInSuffixOf(path, format))
            return format;
    }
    return ChecksumFormat::Sha256Sums;
}

bool hasChecksumSuffix(std::string_view path) {
    // The fallback to Sha256Sums makes this second test needed: "movie.avi" gives Sha256Sums, and
    // the name does not end in ".sha256".
    return endsInSuffixOf(path, checksumFormatOfPath(path));
}

std::string checksumFileOwner(std::string_view path) {
    if (!hasChecksumSuffix(path))
        return std::string(path);
    return std::string(path.substr(0, path.size() - checksumSuffix(checksumFormatOfPath(path)).size()));
}
