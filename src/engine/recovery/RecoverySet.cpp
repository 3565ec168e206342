#include "engine/recovery/RecoverySet.h"

#include "engine/io/FileHandle.h"
#include "engine/io/InterruptRetry.h"
#include "engine/recovery/PositionedIo.h"
#include "engine/recovery/RecoveryPackets.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <map>
#include <memory>
#include <optional>

namespace {

using namespace RecoveryPackets;

constexpr std::size_t ScanSize = std::size_t{1} << 20;
// Critical packets are small; a larger one claimed by a damaged header is passed over.
constexpr std::uint64_t LargestCriticalPacket = std::uint64_t{64} << 20;

Md5Digest digestAt(const char* bytes) {
    Md5Digest digest{};
    std::memcpy(digest.data(), bytes, digest.size());
    return digest;
}

bool typeIs(const char* header, const char* type) {
    return std::memcmp(header + 48, type, 16) == 0;
}

// The packets of one file, as they are found.
struct Packets {
    std::vector<std::pair<Md5Digest, std::string>> main; // set id, body
    std::vector<std::pair<Md5Digest, std::string>> descriptions;
    std::vector<std::pair<Md5Digest, std::string>> checksums;
    std::vector<std::pair<Md5Digest, RecoverySet::RecoverySlice>> slices;
};

// The next packet start at or after `position` (4-byte aligned), or -1 when there is none; -2 on
// a read error (errno).
std::int64_t findMagic(int fd, std::int64_t position, std::vector<char>& buffer) {
    for (;;) {
        const std::int64_t got = readUpTo(fd, buffer.data(), buffer.size(), position);
        if (got < 0)
            return -2;
        for (std::int64_t at = 0; at + 8 <= got; at += 4) {
            if (std::memcmp(buffer.data() + at, Magic, 8) == 0)
                return position + at;
        }
        if (got < static_cast<std::int64_t>(buffer.size()))
            return -1;
        position += got - 4;
    }
}

int readPackets(const std::string& path, Packets& packets) {
    FileHandle file;
    if (const int error = openForReading(path, file); error != 0)
        return error;
    std::vector<char> buffer(ScanSize);
    char head[HeaderSize];
    for (std::int64_t position = 0;;) {
        position = findMagic(file.fd(), position, buffer);
        if (position == -2)
            return errno;
        if (position < 0)
            return file.close();
        const std::int64_t got = readUpTo(file.fd(), head, HeaderSize, position);
        if (got < 0)
            return errno;
        const std::uint64_t length = readNumber(head + 8, 8);
        if (got < static_cast<std::int64_t>(HeaderSize) || length < HeaderSize || length % 4 != 0) {
            position += 4;
            continue;
        }
        const Md5Digest setId = digestAt(head + 32);
        const std::uint64_t bodySize = length - HeaderSize;
        if (typeIs(head, RecoverySliceType)) {
            if (bodySize >= 4) {
                char exponent[4];
                if (readAt(file.fd(), exponent, 4, position + HeaderSize) == 0)
                    packets.slices.push_back(
                        {setId,
                         {path, position + static_cast<std::int64_t>(HeaderSize) + 4,
                          static_cast<std::int64_t>(bodySize) - 4, static_cast<std::uint32_t>(readNumber(exponent, 4)),
                          digestAt(head + 16)}});
            }
            position += static_cast<std::int64_t>(length);
            continue;
        }
        if (bodySize > LargestCriticalPacket) {
            position += 4;
            continue;
        }
        std::string body(bodySize, '\0');
        if (readAt(file.fd(), body.data(), body.size(), position + HeaderSize) != 0) {
            position += 4;
            continue;
        }
        Md5 hash;
        hash.update(head + 32, 32);
        hash.update(body.data(), body.size());
        if (hash.digest() != digestAt(head + 16)) {
            position += 4;
            continue;
        }
        if (typeIs(head, MainType))
            packets.main.push_back({setId, std::move(body)});
        else if (typeIs(head, FileDescriptionType))
            packets.descriptions.push_back({setId, std::move(body)});
        else if (typeIs(head, SliceChecksumType))
            packets.checksums.push_back({setId, std::move(body)});
        position += static_cast<std::int64_t>(length);
    }
}

// Names of the recovery files of the set in the folder, the index first.
int listRecoveryFiles(const std::string& folder, const std::string& setName, std::vector<std::string>& names) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(retryOnInterrupt([&] { return ::opendir(folder.c_str()); }),
                                                  &::closedir);
    if (!dir)
        return errno;
    for (;;) {
        // readdir returns NULL at the end and on an error; only errno tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                return errno;
            break;
        }
        if (isRecoveryFileOf(entry->d_name, setName))
            names.push_back(entry->d_name);
    }
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const bool aIndex = a == indexFileName(setName);
        const bool bIndex = b == indexFileName(setName);
        return aIndex != bIndex ? aIndex : a < b;
    });
    return 0;
}

bool parseMain(const std::string& body, RecoverySet& set) {
    if (body.size() < 12)
        return false;
    const std::uint64_t sliceSize = readNumber(body.data(), 8);
    const std::uint64_t count = readNumber(body.data() + 8, 4);
    if (sliceSize == 0 || sliceSize % 4 != 0 || sliceSize > (std::uint64_t{1} << 62) || 12 + count * 16 > body.size())
        return false;
    set.sliceSize = static_cast<std::int64_t>(sliceSize);
    set.files.clear();
    for (std::uint64_t i = 0; i < count; ++i) {
        RecoverySet::File file;
        file.id = digestAt(body.data() + 12 + i * 16);
        set.files.push_back(file);
    }
    return true;
}

RecoverySet::File* fileWithId(RecoverySet& set, const char* id) {
    const Md5Digest wanted = digestAt(id);
    for (RecoverySet::File& file : set.files) {
        if (file.id == wanted)
            return &file;
    }
    return nullptr;
}

void takeDescription(const std::string& body, RecoverySet& set) {
    if (body.size() < 56)
        return;
    RecoverySet::File* file = fileWithId(set, body.data());
    if (!file)
        return;
    file->hash = digestAt(body.data() + 16);
    file->hash16k = digestAt(body.data() + 32);
    file->length = static_cast<std::int64_t>(readNumber(body.data() + 48, 8));
    file->name = std::string(body.data() + 56, strnlen(body.data() + 56, body.size() - 56));
}

void takeChecksums(const std::string& body, RecoverySet& set) {
    RecoverySet::File* file = body.size() >= 16 ? fileWithId(set, body.data()) : nullptr;
    if (!file)
        return;
    file->slices.clear();
    for (std::size_t at = 16; at + 20 <= body.size(); at += 20)
        file->slices.push_back(
            {digestAt(body.data() + at), static_cast<std::uint32_t>(readNumber(body.data() + at + 16, 4))});
}

} // namespace

bool isRecoveryFileOf(const std::string& name, const std::string& setName) {
    if (name == indexFileName(setName))
        return true;
    const std::string prefix = setName + ".vol";
    return name.size() > prefix.size() + 5 && name.starts_with(prefix) && name.ends_with(".par2");
}

std::int64_t RecoverySet::slicesOf(const File& file) const {
    return sliceSize > 0 ? (file.length + sliceSize - 1) / sliceSize : 0;
}

bool RecoverySet::complete() const {
    if (sliceSize <= 0 || files.empty())
        return false;
    return std::all_of(files.begin(), files.end(), [&](const File& file) {
        return file.described && !file.name.empty() && file.name.find('/') == std::string::npos &&
               static_cast<std::int64_t>(file.slices.size()) == slicesOf(file);
    });
}

int readRecoverySet(const std::string& folder, const std::string& setName, RecoverySet& set, bool& found,
                    std::string& failedPath) {
    set = {};
    found = false;
    const std::string slashed = withTrailingSlash(folder);
    std::vector<std::string> names;
    if (const int error = listRecoveryFiles(slashed, setName, names); error != 0) {
        failedPath = folder;
        return error;
    }
    std::vector<Packets> all(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (const int error = readPackets(slashed + names[i], all[i]); error != 0) {
            failedPath = slashed + names[i];
            return error;
        }
    }
    // The set is the one whose main packet comes first, the index's before the volumes'.
    std::optional<Md5Digest> setId;
    for (const Packets& packets : all) {
        for (const auto& [id, body] : packets.main) {
            if (!setId && Md5::of(body.data(), body.size()) == id && parseMain(body, set))
                setId = id;
        }
    }
    if (!setId)
        return 0;
    found = true;
    set.id = *setId;
    std::map<std::uint32_t, bool> exponents;
    for (std::size_t i = 0; i < names.size(); ++i) {
        bool belongs = false;
        for (const auto& [id, body] : all[i].descriptions) {
            if (id == set.id) {
                takeDescription(body, set);
                belongs = true;
            }
        }
        for (const auto& [id, body] : all[i].checksums) {
            if (id == set.id)
                takeChecksums(body, set);
        }
        for (const auto& [id, slice] : all[i].slices) {
            if (id == set.id && slice.dataSize == set.sliceSize && !exponents[slice.exponent]) {
                exponents[slice.exponent] = true;
                set.recoverySlices.push_back(slice);
                belongs = true;
            }
        }
        if (belongs || !all[i].main.empty())
            set.recoveryFiles.push_back(names[i]);
    }
    for (RecoverySet::File& file : set.files)
        file.described = !file.name.empty();
    return 0;
}
