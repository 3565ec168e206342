#include "engine/recovery/RecoveryPackets.h"

#include "engine/recovery/Gf16.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace RecoveryPackets {

std::uint16_t inputConstant(std::size_t index) {
    static std::vector<std::uint16_t> constants;
    static const bool filled = [] {
        for (std::uint32_t logarithm = 1; logarithm < 65535; ++logarithm) {
            if (std::gcd(logarithm, 65535u) == 1)
                constants.push_back(Gf16::powerOfTwo(logarithm));
        }
        return true;
    }();
    (void)filled;
    return constants.at(index);
}

void appendNumber(std::string& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t readNumber(const char* bytes, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

std::string paddedText(const std::string& text) {
    std::string padded = text;
    padded.resize((text.size() + 3) / 4 * 4, '\0');
    return padded;
}

std::string header(const Md5Digest& setId, const char* type, std::uint64_t bodySize, const Md5Digest& packetHash) {
    std::string bytes(Magic, 8);
    appendNumber(bytes, HeaderSize + bodySize, 8);
    bytes.append(reinterpret_cast<const char*>(packetHash.data()), 16);
    bytes.append(reinterpret_cast<const char*>(setId.data()), 16);
    bytes.append(type, 16);
    return bytes;
}

std::string packet(const Md5Digest& setId, const char* type, const std::string& body) {
    Md5 hash;
    hash.update(setId.data(), 16);
    hash.update(type, 16);
    hash.update(body.data(), body.size());
    return header(setId, type, body.size(), hash.digest()) + body;
}

Md5Digest fileId(const Md5Digest& hash16k, std::uint64_t length, const std::string& name) {
    std::string bytes(reinterpret_cast<const char*>(hash16k.data()), 16);
    appendNumber(bytes, length, 8);
    bytes += name;
    return Md5::of(bytes.data(), bytes.size());
}

std::vector<Volume> volumeLayout(const std::string& setName, std::uint32_t recoverySlices) {
    std::vector<Volume> volumes;
    for (std::uint32_t first = 0, size = 1; first < recoverySlices; first += size, size *= 2)
        volumes.push_back({{}, first, std::min(size, recoverySlices - first)});
    std::size_t firstDigits = 2;
    std::size_t countDigits = 2;
    for (const Volume& volume : volumes) {
        firstDigits = std::max(firstDigits, std::to_string(volume.firstExponent).size());
        countDigits = std::max(countDigits, std::to_string(volume.count).size());
    }
    const auto padded = [](std::uint32_t value, std::size_t digits) {
        std::string text = std::to_string(value);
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
