/*
 * Ties a join to the checksum files beside its first part. It lists the paths to look for, may
 * take the output name from a .crc, and loads a file's lines into JoinChecksums keyed by part
 * number and normalised path. JoinVerifier hashes the passing bytes through PartDigests.
 * partMatches is called once after each part in order and wholeMatches once after the last;
 * checkOutputStart replays a resumed output's first parts through the same steps.
 */
#include "engine/integrity/JoinVerification.h"

#include "engine/integrity/ChecksumFile.h"
#include "engine/integrity/ChecksumFormat.h"
#include "engine/io/Buffers.h"
#include "engine/io/FileHandle.h"
#include "engine/io/PathNames.h"
#include "engine/naming/JoinRecognition.h"
#include "engine/naming/PartNaming.h"
#include "engine/naming/PartSets.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <unistd.h>

namespace {

// The path up to and with its last "/"; empty for a bare name, so that names stay as given.
std::string folderPrefix(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

std::string joinChecksumPathFor(const std::string& firstPart) {
    return checksumFilePath(folderPrefix(firstPart) + defaultJoinOutputName(firstPart));
}

std::vector<std::string> joinChecksumPathsFor(const std::string& firstPart) {
    const std::string owner = folderPrefix(firstPart) + defaultJoinOutputName(firstPart);
    std::vector<std::string> paths;
    for (const ChecksumFormat format : checksumFormatsByPreference())
        paths.push_back(owner + std::string(checksumSuffix(format)));
    return paths;
}

namespace {

// A name another tool's file gives for the output, checked as rule: a plain name in the folder that
// none of the set's files (its parts, the checksum file, its companions, recovery files) has.
bool plainOutsideTheSet(const std::string& name, const std::string& firstPart, const std::string& checksumPath) {
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || (c >= 0 && c < 0x20); });
    if (!plain)
        return false;
    const std::string runName = defaultJoinOutputName(firstPart);
    const std::string owner = companionOwner(name);
    // Refused names are the checksum file's own name, any name partSetPath maps to the run's name,
    // a .par2 file, and a companion of the run or of the checksum file's owner.
    return name != fileNameOf(checksumPath) && partSetPath(name) != runName && !name.ends_with(".par2") &&
           (owner.empty() || (owner != runName && owner != fileNameOf(checksumFileOwner(checksumPath))));
}

} // namespace

JoinOutputName joinOutputNameChoice(const std::string& firstPart, const std::optional<std::string>& checksumPath) {
    JoinOutputName choice{defaultJoinOutputName(firstPart), false, {}};
    // Only a .crc can rename the output; with no checksum file, or a file of any other format, the
    // default stands.
    if (!checksumPath || checksumFormatOfPath(*checksumPath) != ChecksumFormat::CrcFile)
        return choice;
    const ChecksumFileReading reading = readChecksumFile(*checksumPath);
    // A .crc that cannot be read, or that names anything other than exactly one file, also leaves
    // the default.
    if (!reading.entries || reading.entries->size() != 1)
        return choice;
    // The name as the file gives it, before a folder could be taken off it.
    const std::string named = reading.entries->front().fileName;
    if (!plainOutsideTheSet(named, firstPart, *checksumPath)) {
        choice.nameNotTaken = named;
        return choice;
    }
    // fromChecksumFile is true only when the name differs from the default. Parts "movie.001" with
    // a .crc naming "movie.avi" give that name and true, while a .crc naming the default itself
    // gives false.
    choice.fromChecksumFile = named != choice.name;
    choice.name = named;
    return choice;
}

std::string joinOutputNameFor(const std::string& firstPart, const std::optional<std::string>& checksumPath) {
    return joinOutputNameChoice(firstPart, checksumPath).name;
}

JoinChecksumsLoading loadJoinChecksums(const std::string& checksumPath, const std::string& setPath) {
    JoinChecksumsLoading loading;
    const ChecksumFileReading reading = readChecksumFile(checksumPath);
    loading.systemError = reading.systemError;
    // When no entries come back, systemError carries the read's result, which may be 0 for a file
    // that is no checksum file.
    if (!reading.entries)
        return loading;
    const std::string folder = folderPrefix(checksumPath);
    const std::string runName = fileNameOf(setPath);
    // "./movie.avi.001", as `sha256sum ./*` writes it, names the same file as "movie.avi.001".
    std::vector<ChecksumEntry> entries = *reading.entries;
    for (ChecksumEntry& entry : entries) {
        while (entry.fileName.starts_with("./"))
            entry.fileName.erase(0, 2);
    }
    const std::string originalName = originalNameAmong(entries, runName);
    JoinChecksums checksums;
    checksums.checksumPath = checksumPath;
    checksums.kind = reading.kind;
    std::map<std::int64_t, std::string> partsByNumber;
    for (const ChecksumEntry& entry : entries) {
        const std::string path = folder + entry.fileName;
        // Every line's digest is kept under its normalised path, so a name listed twice collects
        // both digests for digestsOf.
        checksums.digestsByPath[normalisedPath(path)].push_back(entry.hexDigest);
        const std::optional<std::int64_t> number = partNumberOf(fileNameOf(entry.fileName));
        if (number && partSetPath(entry.fileName) == runName)
            partsByNumber.emplace(*number, path);
        else if (!originalName.empty() && entry.fileName == originalName)
            checksums.originalDigests.push_back(entry.hexDigest);
    }
    // A file that names neither a part of this run nor its original gives no checksums.
    if (partsByNumber.empty() && originalName.empty())
        return loading;
    for (const auto& [number, path] : partsByNumber)
        checksums.partPaths.push_back(path);
    if (!originalName.empty()) {
        checksums.originalPath = folder + originalName;
        checksums.originalSize = reading.wholeSize;
    }
    loading.checksums = std::move(checksums);
    return loading;
}

std::vector<std::string> JoinChecksums::digestsOf(const std::string& path) const {
    const auto found = digestsByPath.find(normalisedPath(path));
    return found == digestsByPath.end() ? std::vector<std::string>{} : found->second;
}

std::vector<std::string> filesNotNamed(const std::vector<std::string>& listed, const JoinChecksums& checksums) {
    // The checksum file, the original (when named) and the parts are compared by normalised path;
    // the result keeps the order of `listed`.
    std::set<std::string> named{normalisedPath(checksums.checksumPath)};
    if (!checksums.originalPath.empty())
        named.insert(normalisedPath(checksums.originalPath));
    for (const std::string& part : checksums.partPaths)
        named.insert(normalisedPath(part));
    std::vector<std::string> notNamed;
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(notNamed),
                 [&](const std::string& path) { return !named.contains(normalisedPath(path)); });
    return notNamed;
}

namespace {

bool matchesEvery(const std::string& digest, const std::vector<std::string>& expected) {
    // An empty list is vacuously true, so wholeMatches passes when no whole digest is expected.
    return std::all_of(expected.begin(), expected.end(), [&](const std::string& line) { return line == digest; });
}

} // namespace

JoinVerifier::JoinVerifier(DigestKind kind, std::vector<std::vector<std::string>> expected,
                           std::vector<std::string> whole, std::optional<std::int64_t> wholeSize)
    : m_expected(std::move(expected))
    , m_whole(std::move(whole))
    , m_wholeSize(wholeSize)
    , m_digests(kind) {}

bool JoinVerifier::checksAnyPart() const {
    return std::any_of(m_expected.begin(), m_expected.end(),
                       [](const std::vector<std::string>& digests) { return !digests.empty(); });
}

bool JoinVerifier::partMatches(std::size_t index) {
    // The part is ended in PartDigests first, even when it is not checked, so the digests stay in
    // step with the part indexes.
    m_digests.endPart();
    if (index >= m_expected.size() || m_expected[index].empty())
        return true;
    const std::optional<std::string> digest = m_digests.partDigest(index);
    return digest && matchesEvery(*digest, m_expected[index]);
}

std::optional<std::size_t> JoinVerifier::checkOutputStart(int fd, const std::vector<std::int64_t>& ends,
                                                          int& systemError) {
    std::int64_t offset = 0;
    for (std::size_t index = 0; index < ends.size(); ++index) {
        // ends holds cumulative offsets from the output's start. With ends {100, 250}, part 0 is
        // bytes 0 to 99 and part 1 is bytes 100 to 249, each read in chunks of at most ChunkSize.
        while (offset < ends[index]) {
            char* buffer = m_digests.nextBuffer();
            if (!buffer) {
                // When no buffer is free, ENOMEM is reported against the part being read.
                systemError = ENOMEM;
                return index;
            }
            const std::size_t wanted =
                static_cast<std::size_t>(std::min<std::int64_t>(ChunkSize, ends[index] - offset));
            const ssize_t got = ::pread(fd, buffer, wanted, offset);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                systemError = got < 0 ? errno : EIO; // the output ended early: it has changed
                return index;
            }
            m_digests.add(static_cast<std::size_t>(got));
            offset += got;
        }
        if (!partMatches(index))
            return index;
    }
    return std::nullopt;
}

bool JoinVerifier::wholeMatches(std::int64_t length) {
    const std::optional<PartDigests::Digests> digests = m_digests.finish();
    // The finished digests must match every expected whole digest, and the length is compared only
    // when a size was given.
    return digests && matchesEvery(digests->whole, m_whole) && (!m_wholeSize || *m_wholeSize == length);
}
