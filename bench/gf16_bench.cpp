// The GF(2^16) region multiply-add of recovery files: the library's against our GFNI kernel, on
// the same data in one run. Adds 1 MiB chunks of a 64 MiB source into 64 MiB of sums (as a split
// sums its parts), and into one 1 MiB region that stays in the cache.
#include "engine/recovery/Gf16Region.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr std::size_t Chunk = std::size_t{1} << 20;
constexpr std::size_t Region = std::size_t{64} << 20;
constexpr int Rounds = 8;

using Multiply = void (*)(std::uint16_t, const void*, void*, std::size_t, bool);

// Milliseconds per GiB of source, the fastest of `Rounds`.
double msPerGiB(Multiply multiply, const char* source, char* sums, bool intoOneChunk) {
    double best = 1e30;
    for (int round = 0; round < Rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t at = 0; at < Region; at += Chunk)
            multiply(static_cast<std::uint16_t>(0x1234 + at / Chunk), source + at, sums + (intoOneChunk ? 0 : at),
                     Chunk, true);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() * (double(1 << 30) / Region));
    }
    return best;
}

} // namespace

int main() {
    if (!Gf16Region::kernelAvailable()) {
        std::puts("gf16 region: SKIPPED, the processor has no AVX-512 with GFNI");
        return 0;
    }
    auto* source = static_cast<char*>(std::aligned_alloc(4096, Region));
    auto* sums = static_cast<char*>(std::aligned_alloc(4096, Region));
    std::mt19937 random(1);
    for (std::size_t i = 0; i < Region; ++i)
        source[i] = static_cast<char>(random());
    std::memset(sums, 0, Region);
    for (const bool intoOneChunk : {false, true}) {
        const double library = msPerGiB(Gf16Region::library, source, sums, intoOneChunk);
        const double kernel = msPerGiB(Gf16Region::kernel, source, sums, intoOneChunk);
        std::printf("gf16 region multiply-add into %s: library %.0f ms/GiB   GFNI kernel %.0f ms/GiB   ratio %.3f\n",
                    intoOneChunk ? "1 MiB (cached)" : "64 MiB", library, kernel, kernel / library);
    }
    std::free(source);
    std::free(sums);
}
