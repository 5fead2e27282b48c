#pragma once

#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/search_control.h"
#include "solver/detail/side_choice_search.h"

#include <cstdint>

namespace tilvard::solver {

// The search over sides alone on the state's position: one SideChoiceSearch advanced once.
inline SideSearchOutcome clearBySideChoices(ClearingState& state, ClearingPlan& plan,
                                            SearchControl& control, std::uint64_t workBudget) {
    SideChoiceSearch search(state, control);
    return search.advance(state, plan, workBudget);
}

} // namespace tilvard::solver
