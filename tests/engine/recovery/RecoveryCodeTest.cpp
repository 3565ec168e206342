#include "engine/recovery/RecoveryCode.h"
#include "engine/recovery/Gf16.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

struct SolveCase {
    const char* name;
    std::size_t lost;
    std::uint32_t firstExponent;
    std::uint32_t exponentStep; // gaps, as where damaged recovery slices are passed over
};

// The solution times the factors of the lost slices in the recovery slices used is the identity:
// each lost slice comes back alone, whatever rows the elimination had to swap.
TEST(RecoveryCode, SolutionUndoesTheFactorsOfTheLostSlices) {
    const SolveCase cases[] = {
        {"one", 1, 0, 1},
        {"consecutive", 40, 0, 1},
        {"gaps", 37, 3, 5},
        {"far exponents", 12, 60000, 97},
        {"a row swap needed", 2, 0, 1},
        {"many", 120, 1, 2},
    };
    std::mt19937 random(5);
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> lost;
        for (std::size_t i = 0; lost.size() < c.lost; ++i) {
            if (random() % 3 == 0 || c.lost == 2)
                lost.push_back(i);
        }
        std::vector<std::uint32_t> exponents;
        for (std::size_t j = 0; j < c.lost; ++j)
            exponents.push_back(c.firstExponent + static_cast<std::uint32_t>(j) * c.exponentStep);
        RecoveryCode::Solution solution;
        ASSERT_EQ(solution.solve(lost, exponents, {}), RecoveryCode::Solution::Outcome::Solved);
        for (std::size_t k = 0; k < c.lost; ++k) {
            for (std::size_t m = 0; m < c.lost; ++m) {
                std::uint16_t sum = 0;
                for (std::size_t j = 0; j < c.lost; ++j)
                    sum ^= Gf16::multiply(solution.at(k, j), RecoveryCode::factor(lost[m], exponents[j]));
                ASSERT_EQ(sum, k == m ? 1 : 0) << k << ", " << m;
            }
        }
    }
}

TEST(RecoveryCode, SolveStopsWhenAskedAndSaysSingular) {
    RecoveryCode::Solution solution;
    int asked = 0;
    EXPECT_EQ(solution.solve({0, 1, 2}, {0, 1, 2}, [&] { return ++asked == 2; }),
              RecoveryCode::Solution::Outcome::Stopped);
    // Exponent 0 makes every factor 1: two such rows cannot tell two slices apart.
    EXPECT_EQ(solution.solve({0, 1}, {0, 65535}, {}), RecoveryCode::Solution::Outcome::Singular);
}

} // namespace
