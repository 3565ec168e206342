#pragma once

#include "engine/integrity/Crc32.h" // slices are checked with both

#include <array>
#include <cstddef>
#include <cstdint>

struct evp_md_ctx_st;

using Md5Digest = std::array<std::uint8_t, 16>;

// An incremental MD5 on libcrypto, the hash recovery files identify files and slices by.
// libcrypto fails here only when memory runs out; that throws std::bad_alloc.
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5& other);
    Md5& operator=(const Md5&) = delete;

    void update(const void* data, std::size_t size);
    // Starts a new hash.
    void reset();
    // The digest of the bytes so far; the hash goes on.
    Md5Digest digest() const;

    static Md5Digest of(const void* data, std::size_t size);

private:
    evp_md_ctx_st* m_context;
};
