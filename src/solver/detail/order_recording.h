#pragma once

#include "layout/model.h"
#include "random/random.h"
#include "solver/detail/clearing_plan.h"
#include "solver/detail/solver_layout.h"

namespace tilvard::solver {

// Writes the clearing into positions 1..2 * plan.size() of the model's solutionOrder, pair k at
// positions 2k - 1 and 2k. Within a pair the order is the one the literal search would give:
// when the pair was the only choice (two free tiles), the tile that became free first comes
// first (the top list's order at the start, then the order in which each step's tiles free
// their neighbours, slot by slot); otherwise it is drawn at random.
void recordClearingOrder(const SolverLayout& layout, const ClearingPlan& plan, layout::Model& model,
                         random::Generator& generator);

} // namespace tilvard::solver
