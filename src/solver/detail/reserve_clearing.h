#pragma once

#include "random/random.h"
#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_state.h"

namespace tilvard::solver {

// Whether the loose tiles of the position are enough to clear it whatever the rest looks
// like: at least one for every layer that holds an odd number of the other tiles.
bool reserveSuffices(const ClearingState& state, const TileSet& loose);

// Clears the position using the loose tiles as a reserve and appends the pairs to the plan.
// Precondition: reserveSuffices. The state is left cleared.
void clearWithReserve(ClearingState& state, TileSet loose, ClearingPlan& plan,
                      random::Generator& generator);

// Pairs off the given loose tiles at random and appends the pairs. Precondition: an even
// number of them, and no other tile in play that needs them.
void pairLooseTiles(ClearingState& state, TileSet loose, ClearingPlan& plan,
                    random::Generator& generator);

} // namespace tilvard::solver
