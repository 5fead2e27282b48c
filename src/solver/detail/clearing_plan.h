#pragma once

#include "solver/detail/tile_set.h"

#include <array>
#include <cstdint>

namespace tilvard::solver {

struct TilePair {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
};

// The pairs of a clearing in the order they are taken off, as dense tile indices.
class ClearingPlan {
public:
    void push(int first, int second) {
        pairs_[static_cast<std::size_t>(count_++)] = {static_cast<std::uint8_t>(first),
                                                      static_cast<std::uint8_t>(second)};
    }
    void pop() { --count_; }
    void truncate(int count) { count_ = count; }
    int size() const { return count_; }
    const TilePair& operator[](int index) const { return pairs_[static_cast<std::size_t>(index)]; }

private:
    std::array<TilePair, kMaxSolverTiles / 2> pairs_{};
    int count_ = 0;
};

} // namespace tilvard::solver
