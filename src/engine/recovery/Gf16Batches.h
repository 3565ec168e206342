#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>

// The plane kernels sum their sources four at a time, the count a constant of the code so that
// the loop over them unrolls and their factors stay in registers: `sumOf(n, first)` for each batch,
// n a std::integral_constant of its size (1 to 4).
template <typename SumOf>
void inBatchesOfFour(std::size_t count, const SumOf& sumOf) {
    constexpr std::size_t Batch = 4;
    for (std::size_t first = 0; first < count; first += Batch) {
        switch (std::min(Batch, count - first)) {
        case 1:
            sumOf(std::integral_constant<std::size_t, 1>{}, first);
            break;
        case 2:
            sumOf(std::integral_constant<std::size_t, 2>{}, first);
            break;
        case 3:
            sumOf(std::integral_constant<std::size_t, 3>{}, first);
            break;
        default:
            sumOf(std::integral_constant<std::size_t, 4>{}, first);
            break;
        }
    }
}
