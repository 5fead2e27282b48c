#pragma once

#include "solver/detail/pair_schedule.h"
#include "solver/detail/tile_set.h"

#include <utility>
#include <vector>

namespace tilvard::solver {

// A strict order on the tiles 0 .. count - 1 given outright by its (earlier, later) pairs,
// closed. Each earlier tile must have a lower number than its later one, so that one pass in
// index order closes the order.
struct GivenOrder {
    TileSet tiles;
    Precedence before{};
};

inline GivenOrder givenOrder(int count, const std::vector<std::pair<int, int>>& edges) {
    GivenOrder order;
    for (int t = 0; t < count; ++t) {
        order.tiles.insert(t);
    }
    for (const auto& [earlier, later] : edges) {
        order.before[static_cast<std::size_t>(later)].insert(earlier);
    }
    for (int t = 0; t < count; ++t) {
        TileSet& before = order.before[static_cast<std::size_t>(t)];
        const TileSet direct = before;
        direct.forEach([&](int p) { before |= order.before[static_cast<std::size_t>(p)]; });
    }
    return order;
}

} // namespace tilvard::solver
