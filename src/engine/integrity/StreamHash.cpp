/*
 * Backs each kind with one of three engines: m_sha256 for SHA-256, a libcrypto context for
 * SHA-512, SHA-1 and MD5, or neither for CRC-32 in m_crc. update(), hexDigest() and
 * hexDigestSoFar() each check which engine is present, in that order. Any libcrypto call that
 * fails throws std::bad_alloc.
 */
#include "engine/integrity/StreamHash.h"

#include "engine/integrity/HexText.h"

#include <cstdio>
#include <memory>
#include <new>
#include <openssl/evp.h>
#include <utility>
#include <zlib.h>

namespace {

// Sha256 and Crc32 get null here, but the constructor never builds a context for them, so
// startLibraryHash() never passes null to libcrypto.
const EVP_MD* libraryDigest(DigestKind kind) {
    switch (kind) {
    case DigestKind::Sha512:
        return EVP_sha512();
    case DigestKind::Sha1:
        return EVP_sha1();
    case DigestKind::Md5:
        return EVP_md5();
    case DigestKind::Sha256:
    case DigestKind::Crc32:
        break;
    }
    return nullptr;
}

std::string crcText(unsigned long crc) {
    char text[9];
    // The mask keeps eight digits where unsigned long is wider than 32 bits; %08 pads 0x1a to
    // "0000001a".
    std::snprintf(text, sizeof text, "%08lx", crc & 0xffffffffUL);
    return text;
}

// Finishes `context` into hex digits.
std::string finishedDigest(EVP_MD_CTX* context) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed finish throws rather than hand out hex of bytes the library never wrote.
    if (EVP_DigestFinal_ex(context, digest, &length) != 1)
        throw std::bad_alloc();
    return hexText(digest, length);
}

} // namespace

StreamHash::StreamHash(DigestKind kind, Sha256::Backend backend)
    : m_kind(kind) {
    if (kind == DigestKind::Sha256) {
        m_sha256.emplace(backend);
        return;
    }
    // CRC-32 needs no set-up: m_crc starts at 0, which is the seed zlib's crc32 starts from.
    if (kind == DigestKind::Crc32)
        return;
    m_context = EVP_MD_CTX_new();
    if (!m_context)
        throw std::bad_alloc();
    try {
        startLibraryHash();
    } catch (...) {
        EVP_MD_CTX_free(m_context);
        throw;
    }
}

StreamHash::~StreamHash() {
    EVP_MD_CTX_free(m_context);
}

void StreamHash::startLibraryHash() {
    if (EVP_DigestInit_ex(m_context, libraryDigest(m_kind), nullptr) != 1)
        throw std::bad_alloc();
}

bool StreamHash::interleavesTwo(DigestKind kind, Sha256::Backend backend) {
    return kind == DigestKind::Sha256 && Sha256::interleavesTwo(backend);
}

void StreamHash::update(const void* data, std::size_t size) {
    if (m_sha256) {
        m_sha256->update(data, size);
    } else if (m_context) {
        if (EVP_DigestUpdate(m_context, data, size) != 1)
            throw std::bad_alloc();
    } else {
        m_crc = crc32_z(m_crc, static_cast<const Bytef*>(data), size);
    }
}

void StreamHash::updateBoth(StreamHash& first, StreamHash& second, const void* data, std::size_t size) {
    // The interleaved path is taken only when both hashes are SHA-256. Any other pair takes the
    // same bytes one hash after the other.
    if (first.m_sha256 && second.m_sha256) {
        Sha256::updateBoth(*first.m_sha256, *second.m_sha256, data, size);
        return;
    }
    first.update(data, size);
    second.update(data, size);
}

std::string StreamHash::hexDigest() {
    if (m_sha256)
        return m_sha256->hexDigest();
    if (!m_context)
        return crcText(std::exchange(m_crc, 0UL));
    std::string digest = finishedDigest(m_context);
    // Restarting the context after finishing lets later updates begin a new hash, as hexDigest()
    // promises.
    startLibraryHash();
    return digest;
}

std::string StreamHash::hexDigestSoFar() const {
    if (m_sha256)
        return m_sha256->hexDigestSoFar();
    if (!m_context)
        return crcText(m_crc);
    // Finishing a copy leaves m_context unfinished, which lets this const method report a digest
    // while the hash goes on.
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> copy(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!copy || EVP_MD_CTX_copy_ex(copy.get(), m_context) != 1)
        throw std::bad_alloc();
    return finishedDigest(copy.get());
}
