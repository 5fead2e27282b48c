#pragma once

#include "solver/detail/clearing_plan.h"
#include "solver/detail/solver_layout.h"
#include "support/layout_fixture.h"

#include <string>

namespace tilvard::solver {

// Checks a plan by writing it into the model and checking the order from the geometry: what is
// wrong with it, or nothing.
std::string planViolations(tilvard::testing::LayoutFixture& fixture, const SolverLayout& layout,
                           const ClearingPlan& plan);

} // namespace tilvard::solver
