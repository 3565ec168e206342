/*
 * Inverts a square matrix over GF(2^16) by Gauss-Jordan elimination: every row swap, scaling and
 * elimination done on the by-value working copy is done to an identity matrix too, which ends up
 * as the inverse once the copy has become the identity.
 */
#include "engine/recovery/GfMatrix.h"

#include "engine/recovery/Gf16.h"

#include <utility>

std::optional<GfMatrix> invertedMatrix(GfMatrix matrix) {
    const std::size_t size = matrix.size();
    GfMatrix inverse(size, std::vector<std::uint16_t>(size, 0));
    for (std::size_t i = 0; i < size; ++i)
        inverse[i][i] = 1;
    for (std::size_t column = 0; column < size; ++column) {
        std::size_t pivot = column;
        // Rows above `column` already hold earlier pivots, so the search starts at the diagonal;
        // no nonzero entry at or below it means the matrix is singular.
        while (pivot < size && matrix[pivot][column] == 0)
            ++pivot;
        if (pivot == size)
            return std::nullopt;
        std::swap(matrix[pivot], matrix[column]);
        std::swap(inverse[pivot], inverse[column]);
        // Scaling by the pivot's inverse turns the pivot into 1, so eliminating other rows needs
        // only their own entry as the factor.
        const std::uint16_t scale = Gf16::inverse(matrix[column][column]);
        for (std::size_t k = 0; k < size; ++k) {
            matrix[column][k] = Gf16::multiply(matrix[column][k], scale);
            inverse[column][k] = Gf16::multiply(inverse[column][k], scale);
        }
        // Rows above the pivot are cleared as well as those below, so no back substitution is
        // needed afterwards.
        for (std::size_t row = 0; row < size; ++row) {
            const std::uint16_t factor = matrix[row][column];
            if (row == column || factor == 0)
                continue;
            // Subtraction is addition (XOR) in this field.
            for (std::size_t k = 0; k < size; ++k) {
                matrix[row][k] ^= Gf16::multiply(factor, matrix[column][k]);
                inverse[row][k] ^= Gf16::multiply(factor, inverse[column][k]);
            }
        }
    }
    return inverse;
}
