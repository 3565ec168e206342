#pragma once

#include "engine/recovery/Gf16Field.h"

#include <cstddef>
#include <cstdint>

// The sums of many regions in the plane layout with AVX2 alone, for processors without GFNI on
// 512-bit vectors: a word's product is looked up a nibble at a time in tables of 16 bytes (the
// product's low and high bytes apart), as the plane layout keeps a word's low and high bytes apart.
namespace Gf16RegionAvx2 {

bool available();
// The factor's form: its products with each one-bit word, from which the tables are made.
Gf16::FactorForm formOf(std::uint16_t factor);
void toPlanes(void* bytes, std::size_t size);
void fromPlanes(void* bytes, std::size_t size);
void multiplyAdd(const Gf16::PreparedFactor* factors, const char* const* sources, std::size_t count, char* dest,
                 std::size_t bytes);

} // namespace Gf16RegionAvx2
