#pragma once

#include "solver/detail/clearing_plan.h"
#include "solver/detail/solver_layout.h"

namespace tilvard::solver {

// How planClearing reached its answer, for tests and measurements.
enum class ClearingRoute {
    NoFreePair, // fewer than two free tiles at the start
    Reserve,    // the loose tiles alone guarantee a clearing
    Bounds,     // the bounds of the start position prove that none exists
    Greedy,     // one of the greedy plays cleared the layout
    Exact,      // the exact search decided
};

// Decides whether the layout can be cleared and, when it can, fills the plan with a clearing
// drawn at random. The short-cuts come first (each says why it keeps the answer), then a few
// greedy plays, then the exact search. Precondition: an even number of tiles, at least two.
bool planClearing(const SolverLayout& layout, ClearingPlan& plan, ClearingRoute* route = nullptr);

} // namespace tilvard::solver
