#pragma once

#include "engine/recovery/Gf16Field.h"

#include <cstddef>
#include <cstdint>

// Arithmetic in GF(2^16) with the polynomial x^16 + x^12 + x^3 + x + 1 (0x1100B) that recovery
// files use; 2 generates the multiplicative group. Region operations work on little-endian
// 16-bit words, as the files store them.
namespace Gf16 {

std::uint16_t multiply(std::uint16_t a, std::uint16_t b);
// The multiplicative inverse; 0 has none and gives 0.
std::uint16_t inverse(std::uint16_t a);
// 2 raised to `exponent`.
std::uint16_t powerOfTwo(std::uint32_t exponent);
std::uint16_t power(std::uint16_t base, std::uint32_t exponent);

// dest = factor * source (or dest += factor * source with `add`), over `bytes` bytes, an even
// number. Both regions start on the same 16-byte alignment for the library's vector code to
// apply, where the processor lacks the instructions of our own kernel.
void multiplyRegion(std::uint16_t factor, const void* source, void* dest, std::size_t bytes, bool add);

// The factor as the region code of many sources takes it (Gf16Field.h).
PreparedFactor prepareFactor(std::uint16_t factor);

// Sums of many regions run fastest on regions laid out as the kernels want them ("planes"):
// whole blocks of PlaneBlock bytes turned into that layout before the sums and back after them.
// Where the processor has neither kernel's instructions the layout is the plain one.
constexpr std::size_t PlaneBlock = 128;
void toPlanes(void* bytes, std::size_t size);   // `size` a multiple of PlaneBlock
void fromPlanes(void* bytes, std::size_t size); // `size` a multiple of PlaneBlock
// dest += factors[i] * sources[i] for every i below `count`, the sum of many regions into one as
// the recovery sums are made, on regions in the plane layout; `bytes` a multiple of PlaneBlock.
void multiplyAddPlanes(const PreparedFactor* factors, const char* const* sources, std::size_t count, char* dest,
                       std::size_t bytes);

} // namespace Gf16
