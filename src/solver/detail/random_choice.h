#pragma once

#include "random/random.h"
#include "solver/detail/tile_set.h"

namespace tilvard::solver {

// A member of the set drawn uniformly with generator.below. Precondition: the set is not
// empty.
int randomMember(const TileSet& set, random::Generator& generator);

// Draws whether to exchange two things: one draw of generator.below(2).
bool randomCoin(random::Generator& generator);

} // namespace tilvard::solver
