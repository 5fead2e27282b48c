#pragma once

#include "layout/model.h"

namespace tilvard::solver {

// The searches' free test: the tile is neither taken off nor already a candidate, everything
// on it is taken off, and one of its sides is clear of tiles still in play. An empty slot
// counts as a tile taken off.
bool isNewlyFree(const layout::TTile& tile);

// Clears the removed and available flags of every tile of every layer.
void clearSearchFlags(const layout::Model& model);

} // namespace tilvard::solver
