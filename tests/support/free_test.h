#pragma once

#include "layout/model.h"

namespace tilvard::solver {

// The free test of the literal searches that the tests replay: the tile is neither taken off nor
// already a candidate, everything on it is taken off, and one of its sides is clear of tiles still
// in play. An empty slot counts as a tile taken off.
bool isNewlyFree(const layout::TTile& tile);

} // namespace tilvard::solver
