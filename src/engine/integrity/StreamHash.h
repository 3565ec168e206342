#pragma once

#include "engine/integrity/DigestKind.h"
#include "engine/integrity/Sha256.h"

#include <cstddef>
#include <optional>
#include <string>

struct evp_md_ctx_st;

// An incremental digest of any kind a checksum file may give: SHA-256 on Sha256 (the processor's
// instructions where there are any), SHA-512, SHA-1 and MD5 on libcrypto, CRC-32 on zlib. Like
// Sha256, a failure of libcrypto (memory) throws std::bad_alloc rather than yield a wrong digest.
class StreamHash {
public:
    explicit StreamHash(DigestKind kind, Sha256::Backend backend = Sha256::Backend::Fastest);
    ~StreamHash();
    StreamHash(const StreamHash&) = delete;
    StreamHash& operator=(const StreamHash&) = delete;

    void update(const void* data, std::size_t size);

    // Both hashes take the same bytes; two SHA-256 on the processor run interleaved.
    static void updateBoth(StreamHash& first, StreamHash& second, const void* data, std::size_t size);

    // True when updateBoth() costs little more than one update(): worth one thread for two hashes.
    static bool interleavesTwo(DigestKind kind, Sha256::Backend backend);

    // Finishes the hash: lowercase hex digits (hexDigestLength). Later updates start a new hash.
    std::string hexDigest();
    // The digest of the bytes so far; the hash goes on.
    std::string hexDigestSoFar() const;

private:
    void startLibraryHash();

    DigestKind m_kind;
    std::optional<Sha256> m_sha256;
    evp_md_ctx_st* m_context = nullptr; // libcrypto's, for SHA-512, SHA-1 and MD5
    unsigned long m_crc = 0;
};
