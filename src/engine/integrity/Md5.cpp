/*
 * Wraps one libcrypto MD5 context per Md5 object: construction and reset() start a hash, update()
 * feeds bytes, and digest() finalises a copy so the running hash can continue. Every libcrypto
 * failure becomes std::bad_alloc, and a failed constructor frees its context before throwing.
 */
#include "engine/integrity/Md5.h"

#include <new>
#include <openssl/evp.h>

Md5::Md5()
    : m_context(EVP_MD_CTX_new()) {
    if (!m_context || EVP_DigestInit_ex(m_context, EVP_md5(), nullptr) != 1) {
        EVP_MD_CTX_free(m_context);
        throw std::bad_alloc();
    }
}

Md5::Md5(const Md5& other)
    : m_context(EVP_MD_CTX_new()) {
    if (!m_context || EVP_MD_CTX_copy_ex(m_context, other.m_context) != 1) {
        EVP_MD_CTX_free(m_context);
        throw std::bad_alloc();
    }
}

Md5::~Md5() {
    EVP_MD_CTX_free(m_context);
}

void Md5::reset() {
    if (EVP_DigestInit_ex(m_context, EVP_md5(), nullptr) != 1)
        throw std::bad_alloc();
}

void Md5::update(const void* data, std::size_t size) {
    if (size > 0 && EVP_DigestUpdate(m_context, data, size) != 1)
        throw std::bad_alloc();
}

// Finalising a copy leaves m_context unfinalised, so update() may still follow.
Md5Digest Md5::digest() const {
    Md5 copy(*this);
    Md5Digest result{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(copy.m_context, result.data(), &length) != 1)
        throw std::bad_alloc();
    return result;
}

Md5Digest Md5::of(const void* data, std::size_t size) {
    Md5 hash;
    hash.update(data, size);
    return hash.digest();
}
