#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The Reed-Solomon code of recovery sets over GF(2^16): the recovery slice of exponent e is the
// sum over the set's input slices i of factor(i, e) times slice i. The writer and the repair both
// take their factors from here, and the repair its solve.
namespace RecoveryCode {

// The numbers below 65535 prime to it give this many input constants: no set has more input slices.
constexpr std::size_t MostInputSlices = 32768;
// The solve keeps a square of 16-bit factors (8 MiB at this count) and its work grows with the
// cube of the count (about 3 s of one core here, 25 s at twice the count); a repair of more lost
// slices says so before it starts rather than claiming gigabytes or hours. Sets made with par2's
// defaults have at most 2,000 slices in all, ours one per part.
constexpr std::size_t MostLostSlices = 2048;

// 2 to the power of the index-th number prime to 65535; std::out_of_range from MostInputSlices on.
std::uint16_t inputConstant(std::size_t index);
// What input slice `inputIndex` is multiplied by in the recovery slice of `exponent`.
std::uint16_t factor(std::size_t inputIndex, std::uint32_t exponent);

// The factors that turn what the lost input slices left in some recovery slices (each with the
// whole slices' shares taken out) into the lost slices: the inverse of the square of their
// factors, by Gauss-Jordan elimination with whole rows as region operations.
class Solution {
public:
    enum class Outcome { Solved, Singular, Stopped };

    // `lost`: the input indexes of the lost slices; `exponents`: as many recovery slices. `stop`
    // is asked between rows. Needs lost.size() <= MostLostSlices.
    Outcome solve(const std::vector<std::size_t>& lost, const std::vector<std::uint32_t>& exponents,
                  const std::function<bool()>& stop);
    // The factor of recovery slice `used` (by its place in `exponents`) in lost slice `lost`.
    std::uint16_t at(std::size_t lost, std::size_t used) const;

private:
    std::uint16_t* row(std::size_t index) const { return m_rows.get() + index * m_stride; }

    std::size_t m_size = 0;
    std::size_t m_stride = 0; // words per row, whole cache lines so that every row starts aligned
    std::unique_ptr<std::uint16_t[], void (*)(void*)> m_rows{nullptr, nullptr};
    std::vector<std::size_t> m_columnOf; // per recovery slice: its column of the inverse
};

} // namespace RecoveryCode
