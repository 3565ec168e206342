/*
 * Writes and parses the recovery packets' fixed header (magic, then length at 8, packet hash at
 * 16, set id at 32 and type at 48) and the little-endian numbers in it. It builds whole packets
 * with their MD5 over set id, type and body, starts the MD5 of a recovery slice, derives file ids,
 * and names index and volume files. packet and PacketHeader::bytes produce the layout that
 * PacketHeader::read parses back.
 */
#include "engine/recovery/RecoveryPackets.h"

#include <algorithm>
#include <cstring>

namespace RecoveryPackets {

void appendNumber(std::string& bytes, std::uint64_t value, int width) {
    // Little-endian, low byte first: 0x0102 at width 4 gives 02 01 00 00.
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t readNumber(const char* bytes, int width) {
    std::uint64_t value = 0;
    // Walks from the last byte down, so the first byte ends up lowest, undoing appendNumber.
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

std::string paddedText(const std::string& text) {
    std::string padded = text;
    // Pads with NULs to a multiple of 4: five bytes become eight, while an empty text or one
    // already a multiple of 4 stays as it is.
    padded.resize((text.size() + 3) / 4 * 4, '\0');
    return padded;
}

PacketHeader::PacketHeader(const Md5Digest& setId, const char* type, std::uint64_t bodySize,
                           const Md5Digest& packetHash)
    : length(HeaderSize + bodySize)
    , packetHash(packetHash)
    , setId(setId) {
    std::memcpy(this->type.data(), type, this->type.size());
}

std::optional<PacketHeader> PacketHeader::read(const char* bytes) {
    if (std::memcmp(bytes, Magic, 8) != 0)
        return std::nullopt;
    PacketHeader header;
    header.length = readNumber(bytes + 8, 8);
    // Rejecting lengths below the header's size or off a 4-byte multiple keeps a walk that jumps
    // by the length word-aligned and moving forward.
    if (header.length < HeaderSize || header.length % 4 != 0)
        return std::nullopt;
    std::memcpy(header.packetHash.data(), bytes + 16, 16);
    std::memcpy(header.setId.data(), bytes + 32, 16);
    std::memcpy(header.type.data(), bytes + 48, 16);
    return header;
}

std::string PacketHeader::bytes() const {
    std::string bytes(Magic, 8);
    appendNumber(bytes, length, 8);
    bytes.append(reinterpret_cast<const char*>(packetHash.data()), 16);
    bytes.append(reinterpret_cast<const char*>(setId.data()), 16);
    bytes.append(type.data(), type.size());
    return bytes;
}

bool PacketHeader::is(const char* wantedType) const {
    return std::memcmp(type.data(), wantedType, type.size()) == 0;
}

std::string packet(const Md5Digest& setId, const char* type, const std::string& body) {
    Md5 hash;
    hash.update(setId.data(), 16);
    hash.update(type, 16);
    hash.update(body.data(), body.size());
    // The packet hash covers set id, type and body, but not the magic, the length or the hash
    // itself.
    return PacketHeader(setId, type, body.size(), hash.digest()).bytes() + body;
}

Md5 recoverySliceHash(const Md5Digest& setId, std::uint32_t exponent) {
    std::string fields;
    appendNumber(fields, exponent, 4);
    Md5 hash;
    hash.update(setId.data(), setId.size());
    hash.update(RecoverySliceType, 16);
    hash.update(fields.data(), fields.size());
    // Handed back unfinished, so the caller can add the slice's bytes before taking the digest.
    return hash;
}

Md5Digest fileId(const Md5Digest& hash16k, std::uint64_t length, const std::string& name) {
    std::string bytes(reinterpret_cast<const char*>(hash16k.data()), 16);
    // Length as 8 little-endian bytes between the first-16k digest and the name.
    appendNumber(bytes, length, 8);
    bytes += name;
    return Md5::of(bytes.data(), bytes.size());
}

std::vector<Volume> volumeLayout(const std::string& setName, std::uint32_t recoverySlices, std::size_t leastDigits) {
    std::vector<Volume> volumes;
    // Volume sizes double from 1 and the last is clipped to what is left: 10 recovery slices give
    // (first 0, count 1), (1, 2), (3, 4), (7, 3).
    for (std::uint32_t first = 0, size = 1; first < recoverySlices; first += size, size *= 2)
        volumes.push_back({{}, first, std::min(size, recoverySlices - first)});
    // Every name pads to the widest value, but never fewer than leastDigits, so the names line up;
    // with leastDigits 2 the last volume above is named "vol07+03".
    std::size_t firstDigits = leastDigits;
    std::size_t countDigits = leastDigits;
    for (const Volume& volume : volumes) {
        firstDigits = std::max(firstDigits, std::to_string(volume.firstExponent).size());
        countDigits = std::max(countDigits, std::to_string(volume.count).size());
    }
    const auto padded = [](std::uint32_t value, std::size_t digits) {
        std::string text = std::to_string(value);
        // Never negative: the maxima above make `digits` at least each value's length.
        return std::string(digits - text.size(), '0') + text;
    };
    for (Volume& volume : volumes)
        volume.name = setName + ".vol" + padded(volume.firstExponent, firstDigits) + "+" +
                      padded(volume.count, countDigits) + ".par2";
    return volumes;
}

std::string indexFileName(const std::string& setName) {
    return setName + ".par2";
}

} // namespace RecoveryPackets
