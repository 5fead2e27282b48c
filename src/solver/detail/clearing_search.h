#pragma once

#include "solver/detail/clearing_plan.h"
#include "solver/detail/search_control.h"
#include "solver/detail/solver_layout.h"

namespace tilvard::solver {

// Decides whether the layout can be cleared and, when it can, fills the plan with a clearing
// drawn at random from the control's generator. The short-cuts come first (each says why it
// keeps the answer), then a few greedy plays, then the exact search. False also when the
// control stopped the search (control.stopped() then tells). Precondition: an even number of
// tiles, at least two.
bool planClearing(const SolverLayout& layout, ClearingPlan& plan, SearchControl& control);

} // namespace tilvard::solver
