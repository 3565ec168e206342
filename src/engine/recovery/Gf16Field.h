#pragma once

#include <array>
#include <cstdint>

// What the field's arithmetic (Gf16) and its region kernels (Gf16Region) share.
namespace Gf16 {

// x^16 + x^12 + x^3 + x + 1, the polynomial recovery files use.
constexpr std::uint32_t Polynomial = 0x1100B;

// A factor as the region code of many sources takes it: made once, used for many regions.
using FactorMatrices = std::array<std::uint64_t, 4>;
struct PreparedFactor {
    std::uint16_t factor = 0;
    FactorMatrices matrices{};
};

} // namespace Gf16
