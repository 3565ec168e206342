#pragma once

#include <array>
#include <cstdint>

// What the field's arithmetic (Gf16) and its region kernels (Gf16Region) share.
namespace Gf16 {

// x^16 + x^12 + x^3 + x + 1, the polynomial recovery files use.
constexpr std::uint32_t Polynomial = 0x1100B;

// A factor as the region code of many sources takes it: made once, used for many regions. Its
// form is the kernel's own: GFNI's four byte matrices, or AVX2's products with the one-bit words.
using FactorForm = std::array<std::uint64_t, 4>;
struct PreparedFactor {
    std::uint16_t factor = 0;
    FactorForm form{};
};

// The factor times x^bit for each bit of a word, from which the kernels make their forms: each
// one the one before times x, reduced by the polynomial.
using BitProducts = std::array<std::uint16_t, 16>;
inline BitProducts bitProducts(std::uint16_t factor) {
    BitProducts products{};
    std::uint32_t product = factor;
    for (std::uint16_t& bitProduct : products) {
        bitProduct = static_cast<std::uint16_t>(product);
        product <<= 1;
        if (product & 0x10000)
            product ^= Polynomial;
    }
    return products;
}

} // namespace Gf16
