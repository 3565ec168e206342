/*
 * Keeps GF(2^16) arithmetic on log and antilog tables built once on first use: a product is the
 * antilog of the sum of logs. Region products go word by word for tiny regions, to the GFNI kernel
 * where the processor has it, or to the library. The plane calls go to the fastest plane kernel;
 * with none, the layout stays plain and sums fall back to one multiplyRegion per source.
 */
#include "engine/recovery/Gf16.h"

#include "engine/recovery/Gf16Region.h"

#include <array>
#include <cstring>

namespace {

constexpr std::uint32_t GroupOrder = 65535;
constexpr std::size_t SmallRegion = 32;

struct Tables {
    std::array<std::uint16_t, GroupOrder + 1> log{};
    // Twice the group order so that log[a] + log[b], at most 2 * 65534, indexes it with no modulo.
    std::array<std::uint16_t, 2 * GroupOrder> antilog{};

    Tables() {
        std::uint32_t value = 1;
        for (std::uint32_t exponent = 0; exponent < GroupOrder; ++exponent) {
            antilog[exponent] = antilog[exponent + GroupOrder] = static_cast<std::uint16_t>(value);
            // log[0] is never written; multiply and inverse return before reading it.
            log[value] = static_cast<std::uint16_t>(exponent);
            value <<= 1;
            // Shifting past bit 15 is reduced by the polynomial: 0x8000 doubles to 0x10000, and
            // 0x10000 ^ 0x1100B = 0x100B.
            if (value & 0x10000)
                value ^= Gf16::Polynomial;
        }
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

// The fastest kernel of sums in the plane layout the processor runs; none: the plain layout.
const Gf16Region::PlaneKernel* planeKernel() {
    // Chosen once; the front of the list is the fastest kernel.
    static const Gf16Region::PlaneKernel* const kernel =
        Gf16Region::planeKernels().empty() ? nullptr : &Gf16Region::planeKernels().front();
    return kernel;
}

} // namespace

namespace Gf16 {

std::uint16_t multiply(std::uint16_t a, std::uint16_t b) {
    if (a == 0 || b == 0)
        return 0;
    const Tables& t = tables();
    return t.antilog[t.log[a] + t.log[b]];
}

std::uint16_t inverse(std::uint16_t a) {
    if (a == 0)
        return 0;
    const Tables& t = tables();
    // The inverse's log is the negated log modulo the group order; for a = 1, (65535 - 0) % 65535
    // = 0 gives 1.
    return t.antilog[(GroupOrder - t.log[a]) % GroupOrder];
}

std::uint16_t powerOfTwo(std::uint32_t exponent) {
    return tables().antilog[exponent % GroupOrder];
}

std::uint16_t power(std::uint16_t base, std::uint32_t exponent) {
    if (exponent == 0)
        return 1;
    if (base == 0)
        return 0;
    // 64 bits, since a log up to 65534 times a 32-bit exponent overflows 32 bits.
    const std::uint64_t log = tables().log[base];
    return tables().antilog[(log * exponent) % GroupOrder];
}

void multiplyRegion(std::uint16_t factor, const void* source, void* dest, std::size_t bytes, bool add) {
    if (bytes == 0)
        return;
    if (factor == 0) {
        // Adding zero leaves dest as it is.
        if (!add)
            std::memset(dest, 0, bytes);
        return;
    }
    // A few words cost less one by one than setting up either region code (sets of tiny slices).
    if (bytes <= SmallRegion) {
        const auto* from = static_cast<const unsigned char*>(source);
        auto* to = static_cast<unsigned char*>(dest);
        // The bound skips an odd last byte.
        for (std::size_t at = 0; at + 1 < bytes; at += 2) {
            std::uint16_t word = multiply(factor, static_cast<std::uint16_t>(from[at] | (from[at + 1] << 8)));
            if (add)
                word ^= static_cast<std::uint16_t>(to[at] | (to[at + 1] << 8));
            to[at] = static_cast<unsigned char>(word & 0xFF);
            to[at + 1] = static_cast<unsigned char>(word >> 8);
        }
        return;
    }
    if (Gf16Region::kernelAvailable())
        Gf16Region::kernel(factor, source, dest, bytes, add);
    else
        Gf16Region::library(factor, source, dest, bytes, add);
}

PreparedFactor prepareFactor(std::uint16_t factor) {
    const Gf16Region::PlaneKernel* kernel = planeKernel();
    // With no kernel the form stays empty; the fallback in multiplyAddPlanes uses only the factor.
    return {factor, kernel ? kernel->formOf(factor) : FactorForm{}};
}

void toPlanes(void* bytes, std::size_t size) {
    if (const Gf16Region::PlaneKernel* kernel = planeKernel())
        kernel->toPlanes(bytes, size);
}

void fromPlanes(void* bytes, std::size_t size) {
    if (const Gf16Region::PlaneKernel* kernel = planeKernel())
        kernel->fromPlanes(bytes, size);
}

void multiplyAddPlanes(const PreparedFactor* factors, const char* const* sources, std::size_t count, char* dest,
                       std::size_t bytes) {
    if (const Gf16Region::PlaneKernel* kernel = planeKernel()) {
        kernel->multiplyAdd(factors, sources, count, dest, bytes);
        return;
    }
    // Plain layout here, since toPlanes and fromPlanes did nothing without a kernel.
    for (std::size_t i = 0; i < count; ++i)
        multiplyRegion(factors[i].factor, sources[i], dest, bytes, true);
}

} // namespace Gf16
