#pragma once

#include <cstdint>

namespace tilvard::solver {

// n choose k, or limit + 1 when that is above limit: the count stops there, so it never
// overflows. 0 when k is above n.
constexpr std::uint64_t choicesUpTo(int n, int k, std::uint64_t limit) {
    if (k > n) {
        return 0;
    }
    std::uint64_t count = 1;
    for (int i = 1; i <= k; ++i) {
        // count is n - k + i - 1 choose i - 1 here, so this division is exact.
        count = count * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
        if (count > limit) {
            return limit + 1;
        }
    }
    return count;
}

} // namespace tilvard::solver
