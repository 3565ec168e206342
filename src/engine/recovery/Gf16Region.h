#pragma once

#include "engine/recovery/Gf16Field.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The region multiply-add of Gf16 two ways: the library's (the reference) and a kernel of our own
// with the processor's Galois field instructions (GFNI on 512-bit vectors). Gf16::multiplyRegion
// takes the kernel where the processor has them; the tests and the benchmark compare the two.
// dest = factor * source, or dest += factor * source with `add`; `bytes` even. Beside it, the
// kernels of the sum of many regions into one in a layout of their own (planes).
namespace Gf16Region {

void library(std::uint16_t factor, const void* source, void* dest, std::size_t bytes, bool add);

bool kernelAvailable();
void kernel(std::uint16_t factor, const void* source, void* dest, std::size_t bytes, bool add);

// A kernel of sums in the plane layout: whole 128-byte blocks as the low bytes of their 64 words,
// then their high bytes. `multiplyAdd` does dest += factors[i] * sources[i] for every i below
// `count` in one sweep over dest, the factors in the form `formOf` makes; `bytes` a multiple of 128.
struct PlaneKernel {
    const char* name;
    Gf16::FactorForm (*formOf)(std::uint16_t factor);
    void (*toPlanes)(void* bytes, std::size_t size);
    void (*fromPlanes)(void* bytes, std::size_t size);
    void (*multiplyAdd)(const Gf16::PreparedFactor* factors, const char* const* sources, std::size_t count, char* dest,
                        std::size_t bytes);
};
// Those the processor runs, fastest first: GFNI on 512-bit vectors, then AVX2.
const std::vector<PlaneKernel>& planeKernels();

} // namespace Gf16Region
