#pragma once

#include "solver/detail/clearing_state.h"
#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_set.h"

#include <vector>

// The rules about which tiles can go while others stay, and in which order tiles must go, that
// the search's partner argument (chain_partners.h) and the explanation's (partner_argument.h,
// explainFailure) both rest on. They rest on the one-at-a-time game: tiles are taken off singly,
// each free when it goes. Any clearing in pairs is such a sequence too (take the two tiles of a
// pair one after the other), so whatever this game rules out, the pair game rules out as well.
namespace tilvard::solver {

// The position reached from `from` by taking off, one at a time, every tile that can go while
// the tiles of keep stay. Freeness only grows as tiles go, so taking off any free tile outside
// keep never spoils a later step, and the greedy sequence reaches the one largest such set: a
// tile is free in some position of the game that keeps those tiles exactly when it is free here
// or was taken off on the way.
ClearingState clearedKeeping(const ClearingState& from, const TileSet& keep);
// The same from the start of the layout.
ClearingState clearedKeeping(const SolverLayout& layout, const TileSet& keep);

// The tiles that clearedKeeping takes off.
TileSet removableKeeping(const SolverLayout& layout, const TileSet& keep);

// For every tile, the tiles that must be gone before it can be free, in every clearing: what
// lies on it, and what lies before both of its sides when it has neighbours on both, with all
// of theirs in turn. The least solution of those rules, so every member is forced.
std::vector<TileSet> mustPrecede(const SolverLayout& layout);

// Whether every tile of before can be taken off one at a time from the start while the tiles
// of keep stay.
bool canRemoveKeeping(const SolverLayout& layout, const TileSet& before, const TileSet& keep);

// Whether every tile of `gone` can be taken off from the state's position, one free tile at a
// time, while every tile of `stay` and `tile` stay in play, and `tile` is free at the end. Pairs
// are ignored, so true does not mean the position can get there; false means no clearing can.
bool canClearWhileStaying(const ClearingState& state, const TileSet& gone, const TileSet& stay,
                          int tile);

} // namespace tilvard::solver
