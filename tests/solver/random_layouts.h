#pragma once

#include "support/layout_fixture.h"

#include <random>
#include <vector>

namespace tilvard::solver::testing {

// How a random test layout is drawn.
struct RandomLayoutShape {
    int maxTiles = 20; // an even count of 2..maxTiles is drawn
    int box = 10;      // positions 1..box in both directions
    int layers = 3;    // layers 1..layers
    // Whether a tile above layer 1 must lie on a tile of the layer below; without it tiles
    // float, which gives structures a stacked layout never has.
    bool supported = true;
};

// Draws a layout from the generator: tiles at random positions of the shape, those the model
// refuses (overlaps) left out, so the count may come out below the drawn one and odd.
std::vector<tilvard::testing::Place> randomLayout(std::mt19937& random,
                                                  const RandomLayoutShape& shape);

} // namespace tilvard::solver::testing
