/*
 * Gives each digest kind its hex length, which is its bits over four (SHA-256: 256 / 4 = 64), and
 * its coreutils tag. Crc32 and any value outside the enum share the returns after each switch.
 */
#include "engine/integrity/DigestKind.h"

std::size_t hexDigestLength(DigestKind kind) {
    switch (kind) {
    case DigestKind::Sha256:
        return 64;
    case DigestKind::Sha512:
        return 128;
    case DigestKind::Sha1:
        return 40;
    case DigestKind::Md5:
        return 32;
    case DigestKind::Crc32:
        break;
    }
    return 8;
}

std::string_view digestTagName(DigestKind kind) {
    switch (kind) {
    case DigestKind::Sha256:
        return "SHA256";
    case DigestKind::Sha512:
        return "SHA512";
    case DigestKind::Sha1:
        return "SHA1";
    case DigestKind::Md5:
        return "MD5";
    case DigestKind::Crc32:
        break;
    }
    return "CRC32";
}
