// The arithmetic of recovery files, ours against the libraries' on the same data in one run: the
// GF(2^16) region multiply-add (gf-complete against our GFNI kernel), adding 1 MiB chunks of a
// 64 MiB source into 64 MiB of sums (as a split sums its parts) and into one 1 MiB region that
// stays in the cache; and the CRC-32 (zlib's tables against our carry-less multiplication).
#include "engine/integrity/Crc32.h"
#include "engine/recovery/Gf16Region.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <zlib.h>

namespace {

constexpr std::size_t Chunk = std::size_t{1} << 20;
constexpr std::size_t Region = std::size_t{64} << 20;
constexpr int Rounds = 8;

using Multiply = void (*)(std::uint16_t, const void*, void*, std::size_t, bool);

// Milliseconds per GiB of the Region bytes `pass` goes over, the fastest of `Rounds`.
template <typename Pass>
double msPerGiB(Pass pass) {
    double best = 1e30;
    for (int round = 0; round < Rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() * (double(1 << 30) / Region));
    }
    return best;
}

double multiplyMsPerGiB(Multiply multiply, const char* source, char* sums, bool intoOneChunk) {
    return msPerGiB([&] {
        for (std::size_t at = 0; at < Region; at += Chunk)
            multiply(static_cast<std::uint16_t>(0x1234 + at / Chunk), source + at, sums + (intoOneChunk ? 0 : at),
                     Chunk, true);
    });
}

// The CRC is kept, so that the compiler cannot drop the work.
volatile std::uint32_t crcSink = 0;

double crcMsPerGiB(bool ours, const char* source) {
    return msPerGiB([&] {
        std::uint32_t crc = 0;
        for (std::size_t at = 0; at < Region; at += Chunk)
            crc = ours ? crc32Update(crc, source + at, Chunk)
                       : static_cast<std::uint32_t>(::crc32(crc, reinterpret_cast<const Bytef*>(source + at), Chunk));
        crcSink = crc;
    });
}

} // namespace

int main() {
    auto* source = static_cast<char*>(std::aligned_alloc(4096, Region));
    auto* sums = static_cast<char*>(std::aligned_alloc(4096, Region));
    std::mt19937 random(1);
    for (std::size_t i = 0; i < Region; ++i)
        source[i] = static_cast<char>(random());
    std::memset(sums, 0, Region);
    for (const bool intoOneChunk : {false, true}) {
        if (!Gf16Region::kernelAvailable()) {
            std::puts("gf16 region multiply-add: SKIPPED, the processor has no AVX-512 with GFNI");
            break;
        }
        const double library = multiplyMsPerGiB(Gf16Region::library, source, sums, intoOneChunk);
        const double kernel = multiplyMsPerGiB(Gf16Region::kernel, source, sums, intoOneChunk);
        std::printf("gf16 region multiply-add into %s: library %.0f ms/GiB   GFNI kernel %.0f ms/GiB   ratio %.3f\n",
                    intoOneChunk ? "1 MiB (cached)" : "64 MiB", library, kernel, kernel / library);
    }
    const double zlib = crcMsPerGiB(false, source);
    const double folded = crcMsPerGiB(true, source);
    std::printf("crc32: zlib %.0f ms/GiB   carry-less fold %.0f ms/GiB   ratio %.3f\n", zlib, folded, folded / zlib);
    std::free(source);
    std::free(sums);
}
