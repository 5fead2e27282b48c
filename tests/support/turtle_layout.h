#pragma once

#include "support/layout_fixture.h"

#include <vector>

namespace tilvard::testing {

// The classic turtle, 144 tiles on five layers, built from its shape: on layer 1 eight rows
// of 12, 8, 10, 12, 12, 10, 8 and 12 tiles centred on each other, one tile left of the middle
// two rows and two right of them, half a row down; a 6 x 6, a 4 x 4 and a 2 x 2 block on
// layers 2 to 4, and one tile on top in the middle. Tile column c and row r lie at cell
// (2c + 3, 2r + 1): the turtle covers the cells 3 to 32 and 1 to 16, 32 columns from the
// board's edge.
std::vector<Place> turtlePlaces();

// The rightmost column of cells the turtle covers.
inline constexpr int kTurtleRightCell = 32;

} // namespace tilvard::testing
