#include "engine/recovery/Gf16.h"

#include <array>
#include <cstring>
extern "C" {
#include <gf_complete.h>
}
#include <new>

namespace {

constexpr std::uint32_t Polynomial = 0x1100B;
constexpr std::uint32_t GroupOrder = 65535;

struct Tables {
    std::array<std::uint16_t, GroupOrder + 1> log{};
    std::array<std::uint16_t, 2 * GroupOrder> antilog{};

    Tables() {
        std::uint32_t value = 1;
        for (std::uint32_t exponent = 0; exponent < GroupOrder; ++exponent) {
            antilog[exponent] = antilog[exponent + GroupOrder] = static_cast<std::uint16_t>(value);
            log[value] = static_cast<std::uint16_t>(exponent);
            value <<= 1;
            if (value & 0x10000)
                value ^= Polynomial;
        }
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

// The library's field, set up once: its default for 16-bit words is the polynomial above.
gf_t& libraryField() {
    static gf_t field;
    static const bool ready = [] { return gf_init_easy(&field, 16) != 0; }();
    if (!ready)
        throw std::bad_alloc();
    return field;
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
    const std::uint64_t log = tables().log[base];
    return tables().antilog[(log * exponent) % GroupOrder];
}

void multiplyRegion(std::uint16_t factor, const void* source, void* dest, std::size_t bytes, bool add) {
    if (bytes == 0)
        return;
    if (factor == 0) {
        if (!add)
            std::memset(dest, 0, bytes);
        return;
    }
    gf_t& field = libraryField();
    field.multiply_region.w32(&field, const_cast<void*>(source), dest, factor, static_cast<int>(bytes), add ? 1 : 0);
}

} // namespace Gf16
