#pragma once

#include "layout/limits.h"
#include "layout/model.h"
#include "random/random.h"

#include <stop_token>

namespace tilvard::solver {

// Decides whether the layout can be cleared by taking off two free tiles at a time (faces play
// no part) and, when it can, records a clearing order: positions 1..T of solutionOrder then
// hold every tile once, and for every k the tiles at positions 2k - 1 and 2k are both free once
// the tiles before them are gone. The order is drawn at random from the generator, so repeated
// runs give varied orders. On false solutionOrder is unchanged.
// Preconditions: at most layout::kMaxLayoutTiles tiles; the model's links and free lists are
// current.
bool findSolution(layout::Model& model, random::Generator& generator = random::processGenerator());

enum class SearchOutcome { cleared, notClearable, cancelled };

// findSolution that gives up when a stop is requested: then the outcome is cancelled and the
// model is as findSolution leaves it after false. The stop is polled often enough that a
// request is honoured within a few milliseconds. Safe to run on a worker thread on a model
// that nothing else touches meanwhile, with a generator of that thread's own.
SearchOutcome findSolution(layout::Model& model, random::Generator& generator,
                           std::stop_token stop);

} // namespace tilvard::solver
