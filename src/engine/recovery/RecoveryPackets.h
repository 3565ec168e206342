#pragma once

#include "engine/integrity/Md5.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The packets of a recovery set (Parity Volume Set 2.0): each a 64-byte header (magic, length,
// the MD5 of everything after it from the set id on, set id, type) and a body of whole
// 4-byte words, numbers little-endian.
namespace RecoveryPackets {

constexpr std::size_t HeaderSize = 64;
constexpr char Magic[] = "PAR2\0PKT";
constexpr char MainType[] = "PAR 2.0\0Main\0\0\0\0";
constexpr char FileDescriptionType[] = "PAR 2.0\0FileDesc";
constexpr char SliceChecksumType[] = "PAR 2.0\0IFSC\0\0\0\0";
constexpr char RecoverySliceType[] = "PAR 2.0\0RecvSlic";
constexpr char CreatorType[] = "PAR 2.0\0Creator\0";

void appendNumber(std::string& bytes, std::uint64_t value, int width);
std::uint64_t readNumber(const char* bytes, int width);
// `text` padded with NULs to whole 4-byte words.
std::string paddedText(const std::string& text);

// A complete packet of `type` with `body` (a multiple of 4 bytes) in set `setId`.
std::string packet(const Md5Digest& setId, const char* type, const std::string& body);

// The 64-byte head of every packet, as written and as read.
struct PacketHeader {
    std::uint64_t length = 0; // of the whole packet, this header included
    Md5Digest packetHash{};   // the MD5 of everything after it, from the set id on
    Md5Digest setId{};
    std::array<char, 16> type{};

    PacketHeader() = default;
    PacketHeader(const Md5Digest& setId, const char* type, std::uint64_t bodySize, const Md5Digest& packetHash);
    // The header at `bytes` (HeaderSize of them), or nothing where the magic is not there or the
    // length cannot be a packet's: shorter than a header or not whole words.
    static std::optional<PacketHeader> read(const char* bytes);

    std::string bytes() const;
    bool is(const char* wantedType) const;
    std::uint64_t bodySize() const { return length - HeaderSize; }
};

// The MD5 of a recovery slice's packet with its header fields in: the slice's bytes go in next.
Md5 recoverySliceHash(const Md5Digest& setId, std::uint32_t exponent);

// What identifies a file in a set: the MD5 of its first Hash16kSize bytes, its length and its name.
constexpr std::size_t Hash16kSize = 16384;
Md5Digest fileId(const Md5Digest& hash16k, std::uint64_t length, const std::string& name);

// The names recovery volumes get: NAME.vol00+01.par2, NAME.vol01+02.par2, ... each volume twice
// the size of the one before, the last one cut to what is left. Both numbers take as many
// digits as the largest of their kind, and at least `leastDigits`.
struct Volume {
    std::string name;
    std::uint32_t firstExponent = 0;
    std::uint32_t count = 0;
};
std::vector<Volume> volumeLayout(const std::string& setName, std::uint32_t recoverySlices, std::size_t leastDigits = 2);

// The index file of a set: NAME.par2.
std::string indexFileName(const std::string& setName);

} // namespace RecoveryPackets
