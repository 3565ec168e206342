/*
 * Hashes the source's bytes chunk by chunk into one digest per file and one for the whole source,
 * on lanes that a ByteRing runs. Where StreamHash interleaves two hashes, a single lane feeds
 * both; otherwise one lane takes the part hash and another takes the whole. Part digests are
 * stored by file index under m_mutex, and finish() returns them together with the whole's digest.
 */
#include "engine/integrity/PartDigests.h"

#include <algorithm>

namespace {

// The chunk's leading bytes that are not the source's.
std::size_t foreignBytes(const LaneChunk& chunk) {
    // A chunk at offset 40 whose source starts at 100 and whose size is 200 has 60 foreign bytes;
    // the clamp keeps the count within 0..size.
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(chunk.sourceStart - chunk.offset, 0, static_cast<std::int64_t>(chunk.size)));
}

} // namespace

PartDigests::PartDigests(DigestKind kind, Sha256::Backend backend)
    : m_kind(kind)
    , m_backend(backend) {}

std::vector<ByteRing::Lane> PartDigests::lanes() {
    if (StreamHash::interleavesTwo(m_kind, m_backend))
        return {[this](const LaneChunk& chunk) { return hashBoth(chunk); }};
    return {[this](const LaneChunk& chunk) { return hashParts(chunk); },
            [this](const LaneChunk& chunk) { return hashWhole(chunk); }};
}

StreamHash& PartDigests::started(std::optional<StreamHash>& hash) {
    if (!hash)
        hash.emplace(m_kind, m_backend);
    return *hash;
}

void PartDigests::storePartDigest(std::size_t index, std::string digest) {
    const std::lock_guard lock(m_mutex);
    // Growing the vector fills indexes not yet stored with nullopt, which finish() rejects.
    if (m_partDigests.size() <= index)
        m_partDigests.resize(index + 1);
    m_partDigests[index] = std::move(digest);
}

// The first part's bytes start the whole as well: its digest is the whole's so far.
LaneFailure PartDigests::hashParts(const LaneChunk& chunk) {
    // File 0's digest comes from the whole hash in hashWhole, so this lane skips it.
    if (chunk.file == 0)
        return {};
    StreamHash& partHash = started(m_partHash);
    partHash.update(chunk.data, chunk.size);
    if (chunk.endsFile)
        storePartDigest(chunk.file, partHash.hexDigest());
    return {};
}

LaneFailure PartDigests::hashWhole(const LaneChunk& chunk) {
    const std::size_t foreign = foreignBytes(chunk);
    StreamHash& wholeHash = started(m_wholeHash);
    wholeHash.update(chunk.data + foreign, chunk.size - foreign);
    // hexDigestSoFar keeps the whole hash running past the end of file 0.
    if (chunk.endsFile && chunk.file == 0)
        storePartDigest(0, wholeHash.hexDigestSoFar());
    return {};
}

LaneFailure PartDigests::hashBoth(const LaneChunk& chunk) {
    if (chunk.file == 0)
        return hashWhole(chunk);
    const std::size_t foreign = foreignBytes(chunk);
    StreamHash& partHash = started(m_partHash);
    // Foreign bytes count for the part alone; the rest goes into both hashes at once.
    partHash.update(chunk.data, foreign);
    StreamHash::updateBoth(partHash, started(m_wholeHash), chunk.data + foreign, chunk.size - foreign);
    if (chunk.endsFile)
        storePartDigest(chunk.file, partHash.hexDigest());
    return {};
}

std::optional<std::string> PartDigests::partDigest(std::size_t index) {
    const std::lock_guard lock(m_mutex);
    if (index >= m_partDigests.size())
        return std::nullopt;
    return m_partDigests[index];
}

std::optional<PartDigests::Digests> PartDigests::finish() {
    if (!m_wholeHash)
        return std::nullopt; // the ring saw no file: there is no whole
    Digests digests;
    digests.whole = m_wholeHash->hexDigest();
    const std::lock_guard lock(m_mutex);
    for (const std::optional<std::string>& digest : m_partDigests) {
        if (!digest)
            return std::nullopt; // never expected; a checksum file without it would be wrong
        digests.parts.push_back(*digest);
    }
    return digests;
}
