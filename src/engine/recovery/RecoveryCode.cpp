/*
 * Provides the recovery code's factors and solves for lost slices. The input constants are
 * computed once, as 2 to successive logarithms prime to 65535, and factor raises an input slice's
 * constant to a recovery exponent. Solution::solve fills a square of these factors, one row per
 * recovery slice and one column per lost slice, in 64-byte-aligned rows, and inverts it in place.
 * at then reads the inverse, finding a recovery slice's column through m_columnOf.
 */
#include "engine/recovery/RecoveryCode.h"

#include "engine/recovery/Gf16.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace RecoveryCode {

namespace {

const std::array<std::uint16_t, MostInputSlices>& inputConstants() {
    static const std::array<std::uint16_t, MostInputSlices> constants = [] {
        std::array<std::uint16_t, MostInputSlices> table{};
        std::size_t count = 0;
        for (std::uint32_t logarithm = 1; count < table.size(); ++logarithm) {
            // The first logarithms taken are 1, 2, 4, 7, 8, 11: 3, 5, 6, 9 and 10 share the factor
            // 3 or 5 with 65535.
            if (std::gcd(logarithm, 65535u) == 1)
                table[count++] = Gf16::powerOfTwo(logarithm);
        }
        return table;
    }();
    return constants;
}

constexpr std::size_t WordsPerLine = 32;

} // namespace

std::uint16_t inputConstant(std::size_t index) {
    return inputConstants().at(index);
}

std::uint16_t factor(std::size_t inputIndex, std::uint32_t exponent) {
    return Gf16::power(inputConstant(inputIndex), exponent);
}

// In place: after the step for column c, column c holds the inverse's column and row c is the
// pivot's. Swapped rows swap the inverse's columns, which m_columnOf keeps track of.
Solution::Outcome Solution::solve(const std::vector<std::size_t>& lost, const std::vector<std::uint32_t>& exponents,
                                  const std::function<bool()>& stop) {
    if (lost.size() != exponents.size() || lost.size() > MostLostSlices)
        throw std::invalid_argument("RecoveryCode::Solution::solve");
    m_size = lost.size();
    // Rounded up to whole 32-word (64-byte) lines; for example 40 lost slices give a stride of 64
    // words, 128 bytes per row.
    m_stride = (m_size + WordsPerLine - 1) / WordsPerLine * WordsPerLine;
    // At least 64 bytes so that an empty solve still allocates, rounded up to a multiple of 64 as
    // aligned_alloc requires.
    const std::size_t bytes = std::max<std::size_t>(m_size * m_stride * 2, 64);
    m_rows = {static_cast<std::uint16_t*>(std::aligned_alloc(64, (bytes + 63) / 64 * 64)), &std::free};
    if (!m_rows)
        throw std::bad_alloc();
    // Which recovery slice's equation sits at each row place, kept in step with the row swaps
    // below.
    std::vector<std::size_t> equationAt(m_size);
    std::iota(equationAt.begin(), equationAt.end(), 0);
    for (std::size_t j = 0; j < m_size; ++j) {
        // Zeroes each row's padding past m_size as well.
        std::memset(row(j), 0, m_stride * 2);
        for (std::size_t k = 0; k < m_size; ++k)
            row(j)[k] = factor(lost[k], exponents[j]);
    }
    const std::size_t rowBytes = m_size * 2;
    std::vector<std::uint16_t> scaled(m_stride);
    for (std::size_t c = 0; c < m_size; ++c) {
        if (stop && stop())
            return Outcome::Stopped;
        std::size_t pivot = c;
        while (pivot < m_size && row(pivot)[c] == 0)
            ++pivot;
        if (pivot == m_size)
            return Outcome::Singular;
        if (pivot != c) {
            std::swap_ranges(row(c), row(c) + m_size, row(pivot));
            std::swap(equationAt[c], equationAt[pivot]);
        }
        const std::uint16_t inverse = Gf16::inverse(row(c)[c]);
        // Setting the pivot to 1 before scaling leaves the pivot's inverse there afterwards, which
        // is the in-place inverse's entry for this column.
        row(c)[c] = 1;
        Gf16::multiplyRegion(inverse, row(c), scaled.data(), rowBytes, false);
        std::memcpy(row(c), scaled.data(), rowBytes);
        for (std::size_t r = 0; r < m_size; ++r) {
            const std::uint16_t f = row(r)[c];
            if (r == c || f == 0)
                continue;
            // Likewise, clearing the entry before adding f times the pivot row leaves f times the
            // pivot's inverse there, the inverse's entry, since subtraction is addition.
            row(r)[c] = 0;
            Gf16::multiplyRegion(f, row(c), row(r), rowBytes, true);
        }
    }
    m_columnOf.assign(m_size, 0);
    // For example, if rows 0 and 1 were swapped, equationAt is {1, 0}, so recovery slice 1 reads
    // column 0.
    for (std::size_t place = 0; place < m_size; ++place)
        m_columnOf[equationAt[place]] = place;
    return Outcome::Solved;
}

std::uint16_t Solution::at(std::size_t lost, std::size_t used) const {
    return row(lost)[m_columnOf[used]];
}

} // namespace RecoveryCode
