#pragma once

#include <cstddef>
#include <string_view>

// The digests a checksum file may give: ours (SHA-256) and those of other tools' files.
enum class DigestKind {
    Sha256,
    Sha512,
    Sha1,
    Md5,
    Crc32,
};

// The number of hex digits the kind's digest is written with.
std::size_t hexDigestLength(DigestKind kind);

// The name coreutils' tagged lines begin with ("MD5 (name) = …").
std::string_view digestTagName(DigestKind kind);
