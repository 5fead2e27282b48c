#pragma once

#include "solver/detail/clearing_state.h"
#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_set.h"

#include <vector>

// Facts about the order in which tiles can go, for explaining why a layout cannot be cleared.
// They rest on the one-at-a-time game: tiles are taken off singly, each free when it goes. Any
// clearing in pairs is such a sequence too (take the two tiles of a pair one after the other),
// so whatever this game rules out, the pair game rules out as well. The helpers of
// explainFailure live in their own namespace, apart from the search's rules of the same kind.
namespace tilvard::solver::explain {

// The position reached by taking off, one at a time, every tile that can go while the tiles of
// keep stay. Freeness only grows as tiles go, so taking off any free tile outside keep never
// spoils a later step, and the greedy sequence reaches the one largest such set: a tile is
// free in some position of the game that keeps those tiles exactly when it is free here or
// was taken off on the way.
ClearingState clearedKeeping(const SolverLayout& layout, const TileSet& keep);

// The tiles that clearedKeeping takes off.
TileSet removableKeeping(const SolverLayout& layout, const TileSet& keep);

// For every tile, the tiles that must be gone before it can be free, in every clearing: what
// lies on it, and what lies before both of its sides when it has neighbours on both, with all
// of theirs in turn. The least solution of those rules, so every member is forced.
std::vector<TileSet> mustPrecede(const SolverLayout& layout);

} // namespace tilvard::solver::explain
