#pragma once

#include "random/random.h"
#include "solver/detail/clearing_plan.h"
#include "solver/detail/tile_set.h"

#include <array>
#include <cstdint>

namespace tilvard::solver {

// A strict order on some tiles, by tile: the tiles that must be taken off in an earlier step
// than it. A closed order lists all of them (whatever precedes one of them too); its cover
// lists only the immediate ones, those with no tile of the order between.
using Precedence = std::array<TileSet, kMaxSolverTiles>;

// The steps of a schedule of pairs, by tile: the step (0 first) that takes the tile off.
using StepOfTile = std::array<std::uint8_t, kMaxSolverTiles>;

// The labelling's verdict on each tile: a higher label goes earlier when both are ready.
using LabelOfTile = std::array<std::uint8_t, kMaxSolverTiles>;

// The cover of a closed order: for each tile, the tiles it must follow with none between.
Precedence coverOf(const TileSet& tiles, const Precedence& before);

// Whether the tiles can be taken off two per step, each only after everything it must follow,
// with no step short of two; when they can, plan holds such a schedule (appended) and steps
// its step for every tile, and when not, plan is as it was. labels receives the labelling
// either way. Decided exactly by the two-machine labelling of Coffman and Graham:
// label the tiles from the last to go, always the one whose successors carry the smallest
// labels read as a decreasing sequence, then fill each step with the two ready tiles of the
// highest labels. Its schedules are the shortest possible on two machines, so a step with one
// tile means that no schedule without one exists. Ties in the labelling are drawn from the
// generator, which varies the schedule and not the answer. The order is given by its cover
// (see coverOf), which is what the labelling reads. Precondition: the order has no cycle, and
// every tile it names is among the tiles.
bool schedulePairs(const TileSet& tiles, const Precedence& cover, random::Generator& generator,
                   ClearingPlan& plan, StepOfTile& steps, LabelOfTile& labels);

} // namespace tilvard::solver
