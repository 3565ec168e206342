#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32 (the zip and zlib one) of `size` bytes, continuing `crc`. Folded with carry-less
// multiplication where the processor has it, which is many times faster than zlib's tables.
std::uint32_t crc32Update(std::uint32_t crc, const void* data, std::size_t size);

// The CRC-32 of bytes whose CRC-32 is `crc`, followed by `zeros` zero bytes, without reading them.
std::uint32_t crc32Zeros(std::uint32_t crc, std::int64_t zeros);
