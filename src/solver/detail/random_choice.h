#pragma once

#include "solver/detail/tile_set.h"

namespace tilvard::solver {

// A member of the set drawn uniformly with randomBelow. Precondition: the set is not empty.
int randomMember(const TileSet& set);

// Draws whether to exchange two things: one draw of randomBelow(2).
bool randomCoin();

} // namespace tilvard::solver
