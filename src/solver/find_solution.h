#pragma once

#include "layout/model.h"

namespace tilvard::solver {

// Decides whether the layout can be cleared by taking off two free tiles at a time (faces play
// no part) and, when it can, records a clearing order: positions 1..T of solutionOrder then
// hold every tile once, and for every k the tiles at positions 2k - 1 and 2k are both free once
// the tiles before them are gone. The order is drawn at random from randomBelow, so repeated
// runs give varied orders. On false solutionOrder is unchanged.
// Preconditions: at most 144 tiles; the model's links and free lists are current.
bool findSolution(layout::Model& model);

} // namespace tilvard::solver
