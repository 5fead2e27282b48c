#pragma once

#include "layout/model.h"
#include "solver/detail/search_control.h"
#include "solver/find_solution.h"

namespace tilvard::solver {

// findSolution under a given control: its generator, its stop and a budget of work, with the
// counts of what the search did left in the control. cancelled when the control stopped the
// search (a stop or the budget); the model is then as after notClearable. For the hunt for
// slow layouts and for tests that measure the search's work.
SearchOutcome findSolutionUnder(layout::Model& model, SearchControl& control);

} // namespace tilvard::solver
