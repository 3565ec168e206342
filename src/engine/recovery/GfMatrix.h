#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A square matrix over GF(2^16), row by row.
using GfMatrix = std::vector<std::vector<std::uint16_t>>;

// The inverse by Gauss-Jordan elimination; std::nullopt when the matrix is singular.
std::optional<GfMatrix> invertedMatrix(GfMatrix matrix);
