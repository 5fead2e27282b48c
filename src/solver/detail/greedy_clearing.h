#pragma once

#include "random/random.h"
#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/tile_preference.h"

namespace tilvard::solver {

// One randomized greedy play from the position: at every step it takes off the pair of free
// tiles that comes first in the preference's order and does not leave a
// single free tile, keeps loose tiles in reserve for the moment when only one other tile is
// free, and finishes with the reserve as soon as that suffices. It never backtracks, so it can
// fail where a clearing exists; a success appends a valid clearing to the plan. The state is
// taken by value and the plan is left as it was on failure.
bool greedyClear(ClearingState state, const TilePreference& preference, ClearingPlan& plan,
                 random::Generator& generator);

} // namespace tilvard::solver
