#pragma once

#include "engine/integrity/DigestKind.h"
#include "engine/integrity/Sha256.h"
#include "engine/integrity/StreamHash.h"
#include "engine/io/ByteRing.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The digest of every part and of the whole source (SHA-256 unless another kind is asked for),
// made by lanes of the ring the parts' bytes pass through, each file of the ring a part. Hashing
// every byte twice then costs little more time than copying: one lane makes both SHA-256
// interleaved where the processor has SHA instructions, otherwise each digest has a lane of its
// own. The first part's digest is the whole's at its end; bytes that are not the source's (a
// header repeated in a later part) count for their part only.
class PartDigests {
public:
    explicit PartDigests(DigestKind kind = DigestKind::Sha256, Sha256::Backend backend = Sha256::Backend::Fastest);
    PartDigests(const PartDigests&) = delete;
    PartDigests& operator=(const PartDigests&) = delete;

    // The lanes for the ring; the ring must end before this object.
    std::vector<ByteRing::Lane> lanes();

    // The digest of part `index` (counted from 0), once the ring is past its end (settle());
    // std::nullopt before.
    std::optional<std::string> partDigest(std::size_t index);

    struct Digests {
        std::vector<std::string> parts; // one per file of the ring, in order
        std::string whole;              // of every byte of the source
    };
    // Once the ring has finished; std::nullopt when a part's digest is missing.
    std::optional<Digests> finish();

private:
    LaneFailure hashParts(const LaneChunk& chunk);
    LaneFailure hashWhole(const LaneChunk& chunk);
    LaneFailure hashBoth(const LaneChunk& chunk);
    void storePartDigest(std::size_t index, std::string digest);
    // Made on the lane's thread: a failure to make it (memory) ends the ring, not the producer.
    StreamHash& started(std::optional<StreamHash>& hash);

    DigestKind m_kind;
    Sha256::Backend m_backend;
    std::optional<StreamHash> m_partHash;  // of the current part but the first
    std::optional<StreamHash> m_wholeHash; // of the source's bytes, and so of the first part
    // The part digests, stored by the lanes while the producer may read them.
    std::mutex m_mutex;
    std::vector<std::optional<std::string>> m_partDigests;
};
