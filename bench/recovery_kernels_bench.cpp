// The arithmetic of recovery files, ours against the libraries' on the same data in one run: the
// GF(2^16) region multiply-add (gf-complete against our GFNI kernel), adding 1 MiB chunks of a
// 64 MiB source into 64 MiB of sums (as a split sums its parts) and into one 1 MiB region that
// stays in the cache; the sums of many regions in the plane layout (each plane kernel the
// processor runs against gf-complete one region at a time) as the writer and the repair make
// them, and the least time the repair of 100 lost slices of a 1 GiB set takes on two cores with
// the fastest; and the CRC-32 (zlib's tables against our carry-less
// multiplication). Times are the processor time of the thread doing the work.
#include "engine/integrity/Crc32.h"
#include "engine/recovery/Gf16.h"
#include "engine/recovery/Gf16Region.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>
#include <zlib.h>

namespace {

constexpr std::size_t Chunk = std::size_t{1} << 20;
constexpr std::size_t Region = std::size_t{64} << 20;
constexpr int Rounds = 8;

using Multiply = void (*)(std::uint16_t, const void*, void*, std::size_t, bool);

// The processor time of this thread in milliseconds: on a machine shared with other work it
// follows the work done, where the time on the clock follows the others' load.
double threadMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Milliseconds of processor time per GiB of the Region bytes `pass` goes over, the fastest of `Rounds`.
template <typename Pass>
double msPerGiB(Pass pass) {
    double best = 1e30;
    for (int round = 0; round < Rounds; ++round) {
        const double start = threadMs();
        pass();
        best = std::min(best, (threadMs() - start) * (double(1 << 30) / Region));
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

// As the writer and the repair sum a group: 32 slices' blocks of 4 KiB stay in the cache while
// each of 100 recovery slices' sums of that block takes them in, a Region of source bytes in all.
constexpr std::size_t Group = 32;
constexpr std::size_t Block = std::size_t{4} << 10;
constexpr std::size_t Sums = 100;

// Milliseconds per GiB of source summed with `kernel`, its factors made once.
double planesMsPerGiB(const Gf16Region::PlaneKernel& kernel, const char* source, char* sums) {
    std::vector<Gf16::PreparedFactor> factors;
    std::vector<const char*> sources;
    for (std::size_t i = 0; i < Group; ++i) {
        const auto factor = static_cast<std::uint16_t>(0x1234 + 77 * i);
        factors.push_back({factor, kernel.formOf(factor)});
        sources.push_back(source + i * Block);
    }
    return msPerGiB([&] {
        for (std::size_t at = 0; at < Region; at += Group * Block)
            kernel.multiplyAdd(factors.data(), sources.data(), Group, sums + at / (Group * Block) % Sums * Block,
                               Block);
    });
}

// The same sums with the library, one source region after the other.
double libraryGroupsMsPerGiB(const char* source, char* sums) {
    return msPerGiB([&] {
        for (std::size_t at = 0; at < Region; at += Block) {
            const std::size_t i = at / Block % Group;
            Gf16Region::library(static_cast<std::uint16_t>(0x1234 + 77 * i), source + i * Block,
                                sums + at / (Group * Block) % Sums * Block, Block, true);
        }
    });
}

void benchPlaneKernels(const char* source, char* sums) {
    if (Gf16Region::planeKernels().empty()) {
        std::puts("gf16 sums in planes: SKIPPED, the processor has neither AVX-512 with GFNI nor AVX2");
        return;
    }
    const double library = libraryGroupsMsPerGiB(source, sums);
    double fastest = library;
    for (const Gf16Region::PlaneKernel& kernel : Gf16Region::planeKernels()) {
        const double ms = planesMsPerGiB(kernel, source, sums);
        fastest = std::min(fastest, ms);
        std::printf("gf16 sums of 32 regions in planes: library %.0f ms/GiB   %s kernel %.0f ms/GiB   ratio %.3f\n",
                    library, kernel.name, ms, ms / library);
    }
    // Each lost slice needs every other slice of the set times a factor: 100 GiB of sums.
    std::printf("repair floor: 100 lost slices of a 1 GiB set = 100 GiB of sums, %.2f s on one core, %.2f s on two\n",
                fastest * 100 / 1000, fastest * 100 / 2000);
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
    benchPlaneKernels(source, sums);
    const double zlib = crcMsPerGiB(false, source);
    const double folded = crcMsPerGiB(true, source);
    std::printf("crc32: zlib %.0f ms/GiB   carry-less fold %.0f ms/GiB   ratio %.3f\n", zlib, folded, folded / zlib);
    std::free(source);
    std::free(sums);
}
