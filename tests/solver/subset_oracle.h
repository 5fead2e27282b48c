#pragma once

#include "support/layout_fixture.h"

#include <vector>

namespace tilvard::solver::reference {

// The most tiles the subset oracle accepts: it keeps one bit per subset of them.
inline constexpr int kSubsetOracleTiles = 24;

// Whether the tiles can be cleared two free tiles at a time, decided by an exhaustive search
// over the sets of tiles taken off, with every failed set remembered. It reads nothing but
// the positions: freeness comes from the geometry, not from the model's links, so it checks
// the fast search independently of both the model and the literal search. Precondition: at
// most kSubsetOracleTiles tiles.
bool subsetOracleClears(const std::vector<tilvard::testing::Place>& places);

} // namespace tilvard::solver::reference
