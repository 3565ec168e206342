#pragma once

#include "engine/recovery/Gf16Field.h"

#include <cstddef>
#include <cstdint>

// The region multiply-add of Gf16 two ways: the library's (the reference) and a kernel of our own
// with the processor's Galois field instructions (GFNI on 512-bit vectors). Gf16::multiplyRegion
// takes the kernel where the processor has them; the tests and the benchmark compare the two.
// dest = factor * source, or dest += factor * source with `add`; `bytes` even. Beside it, the
// sum of many regions into one in a layout of the kernel's own (planes), as recovery sums are made.
namespace Gf16Region {

void library(std::uint16_t factor, const void* source, void* dest, std::size_t bytes, bool add);

bool kernelAvailable();
void kernel(std::uint16_t factor, const void* source, void* dest, std::size_t bytes, bool add);
// The kernel's form of a factor, made once for many regions.
Gf16::FactorMatrices matricesOf(std::uint16_t factor);
// The kernel's plane layout of whole 128-byte blocks, in place, and back.
void toPlanes(void* bytes, std::size_t size);
void fromPlanes(void* bytes, std::size_t size);
// dest += factors[i] * sources[i] for every i below `count`, in one sweep over dest, on regions
// in the plane layout; `bytes` a multiple of 128.
void kernelPlanes(const Gf16::PreparedFactor* factors, const char* const* sources, std::size_t count, char* dest,
                  std::size_t bytes);

} // namespace Gf16Region
