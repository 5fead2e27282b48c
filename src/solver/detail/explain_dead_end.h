#pragma once

#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_set.h"
#include "solver/tuning.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace tilvard::solver::explain {

// A position that the pair game reaches and cannot leave: fewer than two of its tiles are free.
struct DeadEnd {
    TileSet remaining;
    // The pairs that lead there from the start, in order.
    std::vector<std::pair<int, int>> removals;
    // Whether every position the game reaches was searched, so that no dead end leaves fewer
    // tiles; otherwise it is the best found within the budget.
    bool exhaustive = false;
};

// The most positions furthestDeadEnd enters by default (see tuning.h).
inline constexpr std::uint64_t kDeadEndPositionBudget = tuning::kDeadEndPositionBudget;

// The dead end with the fewest tiles left, by a depth-first search over positions that enters
// each set of remaining tiles once; it ends early at a dead end of two tiles, which no dead end
// undercuts. Nothing when the stop was requested. Precondition: the layout cannot be cleared
// and has an even number of tiles (so every position has an even number too).
std::optional<DeadEnd> furthestDeadEnd(const SolverLayout& layout, std::stop_token stop,
                                       std::uint64_t positionBudget = kDeadEndPositionBudget);

} // namespace tilvard::solver::explain
