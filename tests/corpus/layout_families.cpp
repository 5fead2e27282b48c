/*
 * Builds layouts as plain lists of places {x, y, layer}. The shapes are put together from squares,
 * grids and literal tiles, and mirrored, shifted and combined derive new lists from existing ones
 * without changing them. Neighbours in a row are two units apart, so an offset of one is half a
 * tile. Only the random layouts consult a layout::Model here: RandomGrowth offers it places and
 * records those it accepts, while the other builders rely on their coordinates being right.
 */
#include "corpus/layout_families.h"

#include "layout/model.h"

#include <random>

namespace tilvard::bench {
namespace {

// Tiles of layer `layer` at (cx + dx, cy + dy) for dx, dy in -k, -k + 2, ..., k.
void addSquare(Places& places, int cx, int cy, int k, int layer) {
    // This gives (k + 1) * (k + 1) tiles: k = 1 yields four around the centre, k = 2 nine
    // including the centre. Raising k by one from layer to layer therefore puts each tile half a
    // step off those below.
    for (int dy = -k; dy <= k; dy += 2) {
        for (int dx = -k; dx <= k; dx += 2) {
            places.push_back({cx + dx, cy + dy, layer});
        }
    }
}

// Tiles of layer `layer` at (x0 + 2i, y0 + 2j) for i < columns, j < rows.
void addGrid(Places& places, int x0, int y0, int columns, int rows, int layer) {
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            places.push_back({x0 + 2 * i, y0 + 2 * j, layer});
        }
    }
}

} // namespace

Places familyA(int height) {
    return deepStack(height, 2);
}

// Six literal tiles form the foot, and above it stands a pyramid widening upwards. Layer 4 has k =
// 1, so its four tiles all overlap the single tile at (20, 20) in layer 3. Height 7 gives 6 + 4 +
// 9 + 16 + 25 = 60 tiles.
Places familyB(int height) {
    Places places{{20, 20, 3}, {19, 21, 2}, {21, 21, 2}, {18, 22, 1}, {22, 22, 1}, {20, 23, 1}};
    for (int layer = 4; layer <= height; ++layer) {
        addSquare(places, 20, 20, layer - 3, layer);
    }
    return places;
}

// The pyramid widens upwards from a pair of tiles instead of one, so its layers are one column
// wider than they are deep: layer 5 is 3 by 2, layer 6 is 4 by 3, layer 7 is 5 by 4. With the pair
// and the six base tiles, height 7 has 46 tiles.
Places familyC(int height) {
    Places places{{10, 10, 4}, {12, 10, 4}};
    for (int layer = 5; layer <= height; ++layer) {
        const int k = layer - 4;
        addGrid(places, 10 - k, 10 - k, k + 2, k + 1, layer);
    }
    const Places base{{9, 10, 3}, {13, 11, 3}, {10, 11, 2}, {12, 11, 2}, {14, 12, 2}, {11, 10, 1}};
    places.insert(places.end(), base.begin(), base.end());
    return places;
}

// A column of single tiles carries a pyramid that widens upwards. The first layer above the column
// has k = 1, so deepStack(7, 3) has 3 + 4 + 9 + 16 + 25 = 57 tiles. When height equals depth the
// second loop does not run and the bare column remains.
Places deepStack(int height, int depth) {
    Places places;
    for (int layer = 1; layer <= depth; ++layer) {
        places.push_back({20, 20, layer});
    }
    for (int layer = depth + 1; layer <= height; ++layer) {
        addSquare(places, 20, 20, layer - depth, layer);
    }
    return places;
}

Places turtleLike() {
    Places places;
    // Layer 1: eight rows of varied length centred on x = 14, and three side tiles.
    const int lengths[] = {12, 8, 10, 12, 12, 10, 8, 12};
    for (int row = 0; row < 8; ++row) {
        const int length = lengths[row];
        for (int i = 0; i < length; ++i) {
            // A row of n tiles spans 2 * (n - 1) units, so starting n - 1 left of 14 centres it:
            // 12 tiles run from x = 3 to 25, 8 tiles from 7 to 21.
            places.push_back({14 - (length - 1) + 2 * i, 1 + 2 * row, 1});
        }
    }
    // The side tiles sit at y = 8, halfway between the two middle rows at y = 7 and 9, and so
    // touch both.
    places.push_back({1, 8, 1});
    places.push_back({27, 8, 1});
    places.push_back({29, 8, 1});
    addGrid(places, 9, 3, 6, 6, 2);
    addGrid(places, 11, 5, 4, 4, 3);
    addGrid(places, 13, 7, 2, 2, 4);
    // The top tile at (14, 8) overlaps all four tiles of layer 4 and brings the total to 84 + 3 +
    // 36 + 16 + 4 + 1 = 144.
    places.push_back({14, 8, 5});
    return places;
}

Places fortress() {
    Places places;
    // With x and y stepping through the ten odd values from 5 to 23, this keeps 36 of 100
    // positions, so the three wall layers hold 108 tiles. The corners, the inner court and the two
    // sets of four below add the other 36.
    const auto onRing = [](int x, int y) { return x == 5 || x == 23 || y == 5 || y == 23; };
    for (int layer = 1; layer <= 3; ++layer) {
        for (int y = 5; y <= 23; y += 2) {
            for (int x = 5; x <= 23; x += 2) {
                if (onRing(x, y)) {
                    places.push_back({x, y, layer});
                }
            }
        }
    }
    for (int layer = 4; layer <= 5; ++layer) {
        // Only the first entry spells out std::pair, since the element type is deduced from it;
        // the braced entries after it depend on that.
        for (const auto& [x, y] : {std::pair{5, 5}, {23, 5}, {5, 23}, {23, 23}}) {
            places.push_back({x, y, layer});
        }
    }
    addGrid(places, 11, 11, 4, 4, 1);
    addGrid(places, 13, 13, 2, 2, 2);
    for (const auto& [x, y] : {std::pair{3, 13}, {25, 13}, {13, 3}, {13, 25}}) {
        places.push_back({x, y, 1});
    }
    for (const auto& [x, y] : {std::pair{13, 5}, {13, 23}, {5, 13}, {23, 13}}) {
        places.push_back({x, y, 4});
    }
    return places;
}

Places flatBlock() {
    Places places;
    addGrid(places, 1, 1, 12, 12, 1);
    return places;
}

// The layers hold 80, 48 and 16 tiles, 144 together. The second starts at (2, 2), so its tiles sit
// half a step off the first in both directions.
Places steppedPyramid() {
    Places places;
    addGrid(places, 1, 1, 10, 8, 1);
    addGrid(places, 2, 2, 8, 6, 2);
    addGrid(places, 5, 3, 4, 4, 3);
    return places;
}

// Each row gets a second-layer tile on its first and last tile, which makes rows * (length + 2)
// tiles. The length must be at least 2, because with 1 both caps would land on the same place.
Places cappedRows(int rows, int length) {
    Places places;
    addGrid(places, 1, 1, length, rows, 1);
    for (int row = 0; row < rows; ++row) {
        places.push_back({1, 1 + 2 * row, 2});
        places.push_back({1 + 2 * (length - 1), 1 + 2 * row, 2});
    }
    return places;
}

Places brickWall(int rows, int length) {
    Places places;
    addGrid(places, 1, 1, length, rows, 1);
    for (int row = 0; row < rows; ++row) {
        // The cap at 2 + 2i straddles the ground tiles at 1 + 2i and 3 + 2i, and the step of two
        // keeps caps from sharing a tile. An odd length leaves the last tile of the row bare. For
        // 8 rows of 12 this adds 48 caps to 96 tiles.
        for (int i = 0; i + 1 < length; i += 2) {
            places.push_back({2 + 2 * i, 1 + 2 * row, 2});
        }
    }
    return places;
}

// These layouts of 14, 22 and 18 tiles keep x and y between 1 and 7. Callers that shift or mirror
// them beside other parts count on that small extent.
Places hardFound(int number) {
    switch (number) {
    case 1:
        return {{5, 4, 4}, {1, 3, 4}, {4, 5, 3}, {1, 5, 4}, {3, 4, 4}, {7, 3, 4}, {4, 4, 5},
                {7, 5, 4}, {4, 5, 2}, {5, 7, 2}, {4, 4, 1}, {6, 5, 2}, {2, 4, 5}, {6, 4, 5}};
    case 2:
        return {{5, 3, 3}, {2, 6, 5}, {3, 2, 3}, {4, 3, 2}, {3, 3, 1}, {7, 3, 3},
                {5, 1, 3}, {3, 4, 3}, {2, 5, 4}, {3, 3, 4}, {4, 5, 4}, {2, 1, 5},
                {5, 6, 5}, {2, 1, 4}, {6, 2, 4}, {1, 4, 5}, {5, 4, 1}, {5, 2, 1},
                {4, 1, 4}, {4, 1, 5}, {1, 3, 3}, {6, 4, 4}};
    default:
        return {{4, 5, 2}, {1, 6, 5}, {5, 4, 4}, {3, 5, 4}, {6, 3, 5}, {4, 3, 2},
                {1, 4, 5}, {3, 5, 3}, {1, 4, 4}, {1, 6, 4}, {5, 2, 3}, {3, 2, 3},
                {4, 3, 5}, {4, 4, 1}, {2, 1, 4}, {6, 1, 4}, {5, 6, 3}, {6, 5, 5}};
    }
}

Places huntFound(int number) {
    switch (number) {
    case 1:
        return {{4, 4, 1}, {6, 5, 1}, {6, 3, 1},  {5, 4, 2}, {6, 4, 3}, {4, 3, 3}, {4, 5, 3},
                {2, 4, 3}, {8, 3, 3}, {10, 3, 3}, {3, 6, 4}, {4, 4, 4}, {5, 6, 4}, {3, 2, 4},
                {5, 2, 4}, {7, 5, 4}, {6, 7, 5},  {6, 5, 5}, {3, 7, 5}, {3, 2, 5}, {2, 5, 5},
                {6, 1, 5}, {8, 5, 5}, {1, 4, 6},  {3, 5, 6}, {7, 2, 6}, {1, 6, 6}, {5, 2, 6},
                {4, 7, 6}, {3, 1, 6}, {7, 7, 6},  {6, 4, 6}, {2, 8, 6}, {1, 6, 7}, {4, 3, 7},
                {5, 8, 7}, {3, 9, 7}, {7, 1, 7}};
    // Differs from number 1 in three of its 38 tiles: {8, 5, 6} replaces {7, 7, 6}, and the last
    // two places are others.
    case 2:
        return {{4, 4, 1}, {6, 5, 1}, {6, 3, 1},  {5, 4, 2}, {6, 4, 3}, {4, 3, 3}, {4, 5, 3},
                {2, 4, 3}, {8, 3, 3}, {10, 3, 3}, {3, 6, 4}, {4, 4, 4}, {5, 6, 4}, {3, 2, 4},
                {5, 2, 4}, {7, 5, 4}, {6, 7, 5},  {6, 5, 5}, {3, 7, 5}, {3, 2, 5}, {2, 5, 5},
                {6, 1, 5}, {8, 5, 5}, {1, 4, 6},  {3, 5, 6}, {7, 2, 6}, {1, 6, 6}, {5, 2, 6},
                {4, 7, 6}, {3, 1, 6}, {8, 5, 6},  {6, 4, 6}, {2, 8, 6}, {1, 6, 7}, {4, 3, 7},
                {5, 8, 7}, {2, 2, 7}, {3, 8, 7}};
    case 3:
        return {{4, 4, 1}, {6, 5, 1}, {6, 3, 1}, {5, 4, 2}, {6, 4, 3}, {4, 3, 3}, {6, 2, 3},
                {4, 5, 3}, {2, 4, 3}, {8, 3, 3}, {7, 3, 4}, {3, 6, 4}, {4, 4, 4}, {5, 6, 4},
                {3, 2, 4}, {5, 2, 4}, {7, 5, 4}, {3, 7, 5}, {3, 2, 5}, {6, 7, 5}, {2, 5, 5},
                {5, 2, 5}, {5, 4, 5}, {8, 5, 5}, {8, 3, 5}, {1, 4, 6}, {3, 7, 6}, {7, 2, 6},
                {1, 6, 6}, {3, 4, 6}, {6, 7, 6}, {3, 1, 6}, {6, 5, 6}, {1, 6, 7}, {4, 3, 7},
                {8, 3, 7}, {5, 8, 7}, {1, 4, 7}};
    case 4:
        return {{4, 4, 1}, {6, 5, 1}, {6, 3, 1},  {5, 4, 2}, {6, 4, 3}, {4, 3, 3}, {4, 5, 3},
                {2, 4, 3}, {8, 3, 3}, {10, 3, 3}, {3, 6, 4}, {4, 4, 4}, {5, 6, 4}, {3, 2, 4},
                {5, 2, 4}, {7, 5, 4}, {6, 7, 5},  {7, 5, 5}, {3, 7, 5}, {3, 2, 5}, {2, 5, 5},
                {6, 1, 5}, {1, 4, 6}, {3, 5, 6},  {7, 2, 6}, {1, 6, 6}, {5, 2, 6}, {4, 7, 6},
                {3, 1, 6}, {7, 7, 6}, {6, 4, 6},  {2, 8, 6}, {8, 5, 6}, {1, 6, 7}, {4, 3, 7},
                {5, 8, 7}, {3, 9, 7}, {7, 1, 7},  {8, 3, 7}, {2, 4, 7}, {0, 3, 7}, {5, 6, 7}};

    case 5:
        return {{4, 4, 1}, {6, 5, 1}, {6, 3, 1},  {5, 4, 2}, {6, 4, 3}, {4, 3, 3}, {4, 5, 3},
                {2, 4, 3}, {8, 3, 3}, {10, 3, 3}, {3, 6, 4}, {4, 4, 4}, {5, 6, 4}, {3, 2, 4},
                {5, 2, 4}, {7, 5, 4}, {6, 7, 5},  {5, 5, 5}, {3, 7, 5}, {3, 2, 5}, {2, 5, 5},
                {6, 1, 5}, {8, 5, 5}, {1, 4, 6},  {3, 5, 6}, {5, 0, 6}, {1, 6, 6}, {5, 2, 6},
                {4, 7, 6}, {7, 7, 6}, {6, 4, 6},  {2, 8, 6}, {7, 0, 6}, {8, 5, 6}, {1, 6, 7},
                {4, 3, 7}, {5, 8, 7}, {3, 9, 7},  {0, 3, 7}, {7, 6, 7}, {5, 6, 7}, {7, 0, 7},
                {4, 1, 7}, {7, 4, 7}};
    // Starts with the same six tiles as familyA. Higher up, squares are incomplete, with six of
    // nine tiles in layer 4, and {25, 22, 5} lies outside the square of its layer, which ends at x
    // = 23.
    case 6:
        return {{20, 20, 1}, {20, 20, 2}, {19, 19, 3}, {21, 19, 3}, {19, 21, 3}, {21, 21, 3},
                {18, 18, 4}, {20, 18, 4}, {22, 18, 4}, {20, 20, 4}, {18, 22, 4}, {22, 22, 4},
                {17, 17, 5}, {19, 17, 5}, {21, 17, 5}, {23, 17, 5}, {17, 19, 5}, {19, 19, 5},
                {21, 19, 5}, {17, 21, 5}, {19, 21, 5}, {21, 21, 5}, {23, 21, 5}, {17, 23, 5},
                {19, 23, 5}, {21, 23, 5}, {23, 23, 5}, {25, 22, 5}, {16, 16, 6}, {18, 16, 6},
                {20, 16, 6}, {22, 16, 6}, {24, 16, 6}, {16, 18, 6}, {20, 18, 6}, {24, 18, 6},
                {20, 20, 6}, {22, 20, 6}, {16, 22, 6}, {18, 22, 6}, {20, 22, 6}, {24, 22, 6},
                {18, 24, 6}, {18, 21, 7}, {22, 19, 7}, {15, 15, 7}, {19, 15, 7}, {23, 15, 7},
                {25, 15, 7}, {15, 17, 7}, {17, 17, 7}, {25, 17, 7}, {15, 19, 7}, {17, 19, 7},
                {19, 19, 7}, {25, 19, 7}, {21, 21, 7}, {23, 21, 7}, {19, 23, 7}, {21, 23, 7},
                {23, 23, 7}, {25, 23, 7}, {15, 25, 7}, {17, 25, 7}, {19, 25, 7}, {21, 25, 7}};

    case 7:
        return {{20, 20, 1}, {20, 20, 2}, {19, 19, 3}, {21, 19, 3}, {19, 21, 3}, {21, 21, 3},
                {18, 18, 4}, {20, 18, 4}, {22, 18, 4}, {20, 20, 4}, {22, 20, 4}, {18, 22, 4},
                {22, 22, 4}, {17, 17, 5}, {19, 17, 5}, {21, 17, 5}, {23, 17, 5}, {17, 19, 5},
                {19, 19, 5}, {21, 19, 5}, {23, 19, 5}, {19, 21, 5}, {21, 21, 5}, {23, 21, 5},
                {17, 23, 5}, {19, 23, 5}, {21, 23, 5}, {23, 23, 5}, {25, 24, 5}, {16, 16, 6},
                {20, 16, 6}, {22, 16, 6}, {24, 16, 6}, {16, 18, 6}, {24, 18, 6}, {16, 20, 6},
                {18, 20, 6}, {22, 20, 6}, {16, 22, 6}, {18, 22, 6}, {20, 22, 6}, {24, 22, 6},
                {18, 24, 6}, {22, 19, 7}, {15, 15, 7}, {19, 15, 7}, {25, 15, 7}, {15, 17, 7},
                {17, 17, 7}, {25, 17, 7}, {17, 19, 7}, {25, 19, 7}, {21, 21, 7}, {23, 21, 7},
                {15, 23, 7}, {23, 23, 7}, {25, 23, 7}, {15, 25, 7}, {17, 25, 7}, {19, 25, 7},
                {21, 25, 7}, {19, 22, 7}};
    case 8:
        return {{19, 20, 1}, {20, 20, 2}, {19, 19, 3}, {21, 19, 3}, {19, 21, 3}, {21, 21, 3},
                {18, 18, 4}, {20, 18, 4}, {22, 18, 4}, {20, 20, 4}, {22, 22, 4}, {18, 22, 4},
                {21, 21, 5}, {17, 19, 5}, {17, 17, 5}, {21, 17, 5}, {23, 17, 5}, {17, 21, 5},
                {19, 21, 5}, {23, 21, 5}, {17, 23, 5}, {19, 23, 5}, {21, 23, 5}, {23, 23, 5},
                {15, 22, 5}, {22, 18, 6}, {16, 16, 6}, {20, 16, 6}, {24, 16, 6}, {20, 18, 6},
                {24, 18, 6}, {16, 20, 6}, {18, 21, 6}, {22, 22, 6}, {16, 24, 6}, {18, 24, 6},
                {24, 24, 6}, {24, 20, 6}, {17, 17, 7}, {19, 15, 7}, {21, 15, 7}, {25, 15, 7},
                {19, 17, 7}, {21, 17, 7}, {23, 15, 7}, {15, 19, 7}, {17, 19, 7}, {19, 19, 7},
                {21, 19, 7}, {23, 17, 7}, {25, 19, 7}, {15, 21, 7}, {19, 21, 7}, {25, 21, 7},
                {17, 23, 7}, {19, 23, 7}, {21, 23, 7}, {23, 23, 7}, {25, 23, 7}, {17, 25, 7},
                {19, 25, 7}, {21, 25, 7}, {23, 25, 7}, {25, 25, 7}, {27, 25, 7}, {15, 23, 7},
                {15, 17, 7}, {17, 21, 7}};
    // All 72 places also occur in familyA(7), which has 92.
    case 9:
        return {{20, 20, 1}, {20, 20, 2}, {19, 19, 3}, {21, 19, 3}, {19, 21, 3}, {21, 21, 3},
                {18, 18, 4}, {20, 18, 4}, {22, 18, 4}, {18, 20, 4}, {22, 20, 4}, {18, 22, 4},
                {20, 22, 4}, {17, 17, 5}, {19, 17, 5}, {21, 17, 5}, {23, 17, 5}, {19, 19, 5},
                {21, 19, 5}, {17, 21, 5}, {19, 21, 5}, {21, 21, 5}, {23, 21, 5}, {17, 23, 5},
                {19, 23, 5}, {21, 23, 5}, {23, 23, 5}, {16, 16, 6}, {18, 16, 6}, {20, 16, 6},
                {22, 16, 6}, {24, 16, 6}, {16, 18, 6}, {18, 18, 6}, {20, 18, 6}, {22, 18, 6},
                {24, 18, 6}, {18, 20, 6}, {20, 20, 6}, {20, 22, 6}, {22, 22, 6}, {16, 24, 6},
                {18, 24, 6}, {20, 24, 6}, {22, 24, 6}, {24, 24, 6}, {19, 15, 7}, {19, 25, 7},
                {15, 15, 7}, {17, 15, 7}, {21, 15, 7}, {23, 15, 7}, {15, 17, 7}, {17, 17, 7},
                {19, 17, 7}, {21, 17, 7}, {25, 17, 7}, {15, 19, 7}, {17, 19, 7}, {21, 19, 7},
                {25, 19, 7}, {15, 21, 7}, {17, 21, 7}, {19, 21, 7}, {21, 21, 7}, {23, 21, 7},
                {25, 21, 7}, {19, 23, 7}, {21, 23, 7}, {23, 23, 7}, {25, 23, 7}, {15, 25, 7}};
    case 10:
        return {{20, 20, 1}, {20, 20, 2}, {19, 19, 3}, {21, 19, 3}, {19, 21, 3}, {21, 21, 3},
                {18, 18, 4}, {20, 18, 4}, {22, 18, 4}, {18, 20, 4}, {22, 20, 4}, {18, 22, 4},
                {20, 22, 4}, {19, 23, 5}, {17, 17, 5}, {19, 17, 5}, {23, 17, 5}, {19, 19, 5},
                {21, 19, 5}, {17, 21, 5}, {19, 21, 5}, {21, 21, 5}, {23, 21, 5}, {17, 23, 5},
                {21, 23, 5}, {23, 23, 5}, {16, 16, 6}, {18, 16, 6}, {20, 16, 6}, {22, 16, 6},
                {24, 16, 6}, {16, 18, 6}, {18, 18, 6}, {20, 18, 6}, {22, 18, 6}, {24, 18, 6},
                {18, 20, 6}, {20, 20, 6}, {20, 22, 6}, {22, 22, 6}, {16, 24, 6}, {18, 24, 6},
                {20, 24, 6}, {22, 24, 6}, {24, 24, 6}, {19, 15, 7}, {19, 25, 7}, {15, 15, 7},
                {17, 15, 7}, {21, 15, 7}, {23, 15, 7}, {25, 15, 7}, {15, 17, 7}, {19, 17, 7},
                {21, 17, 7}, {25, 17, 7}, {15, 19, 7}, {17, 19, 7}, {19, 19, 7}, {25, 19, 7},
                {15, 21, 7}, {17, 21, 7}, {19, 21, 7}, {21, 21, 7}, {23, 21, 7}, {25, 21, 7},
                {19, 23, 7}, {21, 23, 7}, {23, 23, 7}, {25, 23, 7}};
    case 11:
        return {{20, 20, 1}, {20, 20, 2}, {19, 19, 3}, {21, 19, 3}, {19, 21, 3}, {21, 21, 3},
                {18, 18, 4}, {22, 18, 4}, {18, 20, 4}, {20, 20, 4}, {22, 20, 4}, {18, 22, 4},
                {20, 22, 4}, {22, 22, 4}, {17, 17, 5}, {19, 17, 5}, {21, 17, 5}, {23, 17, 5},
                {19, 19, 5}, {21, 19, 5}, {23, 19, 5}, {17, 21, 5}, {19, 21, 5}, {21, 21, 5},
                {23, 21, 5}, {17, 23, 5}, {19, 23, 5}, {23, 23, 5}, {22, 22, 6}, {16, 16, 6},
                {18, 16, 6}, {20, 16, 6}, {22, 16, 6}, {24, 16, 6}, {16, 18, 6}, {18, 18, 6},
                {20, 18, 6}, {22, 18, 6}, {24, 18, 6}, {16, 20, 6}, {18, 20, 6}, {20, 20, 6},
                {22, 20, 6}, {24, 20, 6}, {16, 22, 6}, {18, 22, 6}, {20, 22, 6}, {24, 22, 6},
                {16, 24, 6}, {18, 24, 6}, {24, 24, 6}, {26, 22, 6}, {14, 21, 6}, {15, 15, 7},
                {17, 15, 7}, {19, 15, 7}, {21, 15, 7}, {23, 15, 7}, {25, 15, 7}, {15, 17, 7},
                {17, 17, 7}, {19, 17, 7}, {21, 17, 7}, {23, 17, 7}, {25, 17, 7}, {15, 19, 7},
                {17, 19, 7}, {19, 20, 7}, {21, 19, 7}, {23, 19, 7}, {25, 19, 7}, {17, 21, 7},
                {21, 21, 7}, {23, 21, 7}, {15, 23, 7}, {17, 23, 7}, {19, 23, 7}, {21, 23, 7},
                {23, 23, 7}, {25, 23, 7}, {15, 25, 7}, {17, 25, 7}, {19, 25, 7}, {21, 25, 7}};
    // The last tile, {12, 3, 7}, stands apart with nothing beneath it; the other tiles of layer 7
    // begin at y = 7.
    case 12:
        return {{11, 10, 1}, {12, 11, 2}, {11, 10, 3}, {10, 10, 4}, {12, 10, 4}, {8, 11, 4},
                {9, 9, 5},   {11, 9, 5},  {13, 9, 5},  {9, 11, 5},  {13, 11, 5}, {11, 11, 5},
                {12, 12, 6}, {10, 8, 6},  {12, 8, 6},  {8, 10, 6},  {10, 10, 6}, {14, 10, 6},
                {8, 12, 6},  {10, 12, 6}, {14, 12, 6}, {12, 10, 6}, {9, 9, 7},   {11, 7, 7},
                {13, 13, 7}, {7, 7, 7},   {9, 7, 7},   {13, 7, 7},  {15, 7, 7},  {7, 9, 7},
                {11, 9, 7},  {15, 9, 7},  {7, 11, 7},  {9, 11, 7},  {7, 13, 7},  {12, 3, 7}};
    case 13:
        return {{11, 10, 1}, {10, 11, 2}, {11, 10, 3}, {11, 12, 3}, {10, 10, 4}, {8, 10, 4},
                {12, 10, 4}, {9, 9, 5},   {11, 9, 5},  {13, 9, 5},  {9, 11, 5},  {11, 11, 5},
                {13, 11, 5}, {8, 8, 6},   {10, 8, 6},  {12, 8, 6},  {14, 8, 6},  {8, 10, 6},
                {10, 10, 6}, {12, 10, 6}, {14, 11, 6}, {10, 12, 6}, {12, 12, 6}, {8, 12, 6},
                {7, 7, 7},   {9, 7, 7},   {11, 7, 7},  {13, 7, 7},  {15, 7, 7},  {7, 9, 7},
                {9, 9, 7},   {11, 9, 7},  {13, 9, 7},  {15, 9, 7},  {7, 11, 7},  {11, 11, 7},
                {7, 13, 7},  {9, 13, 7},  {11, 13, 7}, {13, 13, 7}, {15, 13, 7}, {5, 12, 7}};
    // Tile for tile what familyC(7) returns, in the same order, but written out, so a change to
    // that family does not reach this entry.
    case 14:
        return {{10, 10, 4}, {12, 10, 4}, {9, 9, 5},   {11, 9, 5},  {13, 9, 5},  {9, 11, 5},
                {11, 11, 5}, {13, 11, 5}, {8, 8, 6},   {10, 8, 6},  {12, 8, 6},  {14, 8, 6},
                {8, 10, 6},  {10, 10, 6}, {12, 10, 6}, {14, 10, 6}, {8, 12, 6},  {10, 12, 6},
                {12, 12, 6}, {14, 12, 6}, {7, 7, 7},   {9, 7, 7},   {11, 7, 7},  {13, 7, 7},
                {15, 7, 7},  {7, 9, 7},   {9, 9, 7},   {11, 9, 7},  {13, 9, 7},  {15, 9, 7},
                {7, 11, 7},  {9, 11, 7},  {11, 11, 7}, {13, 11, 7}, {15, 11, 7}, {7, 13, 7},
                {9, 13, 7},  {11, 13, 7}, {13, 13, 7}, {15, 13, 7}, {9, 10, 3},  {13, 11, 3},
                {10, 11, 2}, {12, 11, 2}, {14, 12, 2}, {11, 10, 1}};
    case 15:
        return {{11, 10, 1}, {11, 10, 2}, {11, 10, 3}, {8, 9, 3},   {10, 10, 4}, {8, 10, 4},
                {12, 10, 4}, {9, 9, 5},   {11, 9, 5},  {13, 9, 5},  {9, 11, 5},  {11, 11, 5},
                {13, 11, 5}, {8, 8, 6},   {10, 8, 6},  {12, 8, 6},  {14, 8, 6},  {8, 10, 6},
                {10, 10, 6}, {12, 10, 6}, {14, 11, 6}, {10, 12, 6}, {12, 12, 6}, {15, 13, 7},
                {7, 7, 7},   {11, 7, 7},  {13, 7, 7},  {15, 7, 7},  {7, 9, 7},   {9, 9, 7},
                {11, 9, 7},  {13, 9, 7},  {15, 9, 7},  {7, 11, 7},  {11, 11, 7}, {7, 13, 7},
                {9, 13, 7},  {11, 13, 7}, {13, 12, 7}, {9, 7, 7}};
    default:
        return {{11, 10, 1}, {10, 11, 2}, {11, 10, 3}, {8, 11, 3},  {10, 10, 4}, {8, 10, 4},
                {12, 10, 4}, {9, 9, 5},   {11, 9, 5},  {13, 9, 5},  {9, 11, 5},  {11, 11, 5},
                {13, 11, 5}, {12, 12, 6}, {8, 8, 6},   {10, 8, 6},  {12, 8, 6},  {14, 8, 6},
                {8, 10, 6},  {10, 10, 6}, {12, 10, 6}, {14, 11, 6}, {10, 12, 6}, {8, 12, 6},
                {7, 7, 7},   {9, 7, 7},   {11, 7, 7},  {15, 7, 7},  {7, 9, 7},   {9, 9, 7},
                {11, 9, 7},  {13, 9, 7},  {13, 7, 7},  {7, 11, 7},  {7, 13, 7},  {9, 14, 7},
                {11, 13, 7}, {13, 12, 7}, {15, 13, 7}, {5, 12, 7},  {15, 9, 7},  {9, 11, 7}};
    }
}

// Above a column of three come six tiles in layer 4, then full squares of 9 and 16, then the first
// topTiles tiles of a square of 25. With the single tile at the end that makes 35 + topTiles.
Places trap(int topTiles) {
    constexpr int cx = 10;
    constexpr int cy = 10;
    Places places{{cx, cy, 1}, {cx, cy, 2}, {cx, cy, 3}};
    // The corners and the row E1 M1 M2 E2: the corners and M1, M2 lie on the column.
    for (const int dx : {-1, 1}) {
        places.push_back({cx + dx, cy - 1, 4});
    }
    // The outer two of this row, at x = 7 and 13, are three units from the column and so do not
    // rest on it; the inner two, at 9 and 11, do.
    for (const int dx : {-3, -1, 1, 3}) {
        places.push_back({cx + dx, cy + 1, 4});
    }
    addSquare(places, cx, cy, 2, 5);
    addSquare(places, cx, cy, 3, 6);
    Places top;
    addSquare(top, cx, cy, 4, 7);
    // topTiles must be from 0 to 25, as a larger value would read past the end of top. The square
    // is filled row by row from the smallest y, so 5 takes exactly its first row and 13 two rows
    // and three tiles of the third.
    places.insert(places.end(), top.begin(), top.begin() + topTiles);
    // The lone tile is in layer 3, level with the top of the column, and far enough away to touch
    // nothing.
    places.push_back({cx + 40, cy + 40, 3});
    return places;
}

// Reflects x about the line x = axisX and keeps y, layer and order. With axis 30, a tile at x = 15
// goes to 45. Distances stay the same, so neighbours remain two apart, but the axis must be large
// enough to keep the results from going negative.
Places mirrored(const Places& places, int axisX) {
    Places result;
    for (const testing::Place& place : places) {
        result.push_back({2 * axisX - place.x, place.y, place.layer});
    }
    return result;
}

Places shifted(const Places& places, int dx, int dy) {
    Places result;
    for (const testing::Place& place : places) {
        result.push_back({place.x + dx, place.y + dy, place.layer});
    }
    return result;
}

// Joins the parts in the order given without looking for overlaps or duplicates, so the caller
// must shift the parts clear of each other first.
Places combined(std::initializer_list<Places> parts) {
    Places result;
    for (const Places& part : parts) {
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

Places singles(int count, int y) {
    Places places;
    for (int i = 0; i < count; ++i) {
        // A step of four leaves a gap one tile wide between singles (x = 1, 5, 9), so none is a
        // neighbour of another.
        places.push_back({1 + 4 * i, y, 1});
    }
    return places;
}

namespace {

// Grows a layout around its existing tiles: a new tile lies beside a random tile, on it, or
// (rarely, and always for the first) anywhere in layer 1 of a square sized for the target.
class RandomGrowth {
public:
    // The side of the ground square grows with the target, from 18 units for 40 tiles to 44 for
    // 144. The model needs its layers before addNear asks for one.
    RandomGrowth(int target, unsigned seed) : random_(seed), side_(8 + target / 4) {
        model_.createLayers();
    }

    // Gives 0 to n - 1; n must be positive. The remainder is taken directly because the C++
    // standard fixes the output of std::mt19937 but not that of its distributions, so a seed gives
    // the same numbers with every standard library.
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    layout::TTile* addNear() {
        // Places outside the bounds and places the model refuses both use up an attempt. After 200
        // of them the caller gets null and nothing has been added.
        for (int attempt = 0; attempt < 200; ++attempt) {
            testing::Place place{1 + below(side_), 1 + below(side_), 1};
            // Once a tile exists, one try in eight keeps the ground place drawn above. Those two
            // numbers are drawn even when the place is then replaced, so reordering the draws
            // would change the layout a seed gives.
            if (!placed_.empty() && below(8) != 0) {
                const testing::Place anchor =
                    placed_[static_cast<std::size_t>(below(static_cast<int>(placed_.size())))];
                // One try in three goes a layer up, shifted by -1, 0 or 1 each way so that it
                // still overlaps the anchor. An anchor in the top layer falls through to the
                // sideways case.
                if (below(3) == 0 && anchor.layer < layout::kLayerCount) {
                    place = {anchor.x + below(3) - 1, anchor.y + below(3) - 1, anchor.layer + 1};
                } else {
                    // Two units left or right is directly beside the anchor, with y up to half a
                    // tile off. Braces evaluate their entries left to right, which keeps the order
                    // of the draws fixed.
                    place = {anchor.x + (below(2) == 0 ? -2 : 2), anchor.y + below(3) - 1,
                             anchor.layer};
                }
            }
            if (place.x < 1 || place.y < 1 || place.x > 100 || place.y > 100) {
                continue;
            }
            if (layout::TTile* tile = model_.addTile(model_.layer(place.layer), place.x, place.y)) {
                // Recorded only after the model has accepted the tile, so placed_ and the model
                // hold the same tiles and undoLast can take the newest from both.
                placed_.push_back(place);
                return tile;
            }
        }
        return nullptr;
    }

    // Needs at least one placed tile. Calling it twice takes off a pair, the later tile first.
    void undoLast() {
        const testing::Place last = placed_.back();
        placed_.pop_back();
        model_.removeTileAt(model_.layer(last.layer), last.x, last.y);
    }

    const Places& placed() const { return placed_; }

private:
    std::mt19937 random_;
    int side_;
    layout::Model model_;
    Places placed_;
};

} // namespace

// Grows the layout in pairs and keeps a pair only if both tiles are free once both are in place.
// Taking the pairs off in reverse is then a solution. An even target is met exactly unless addNear
// gives up, which ends the growth with fewer tiles.
Places randomSolvable(int target, unsigned seed) {
    RandomGrowth growth(target, seed);
    while (static_cast<int>(growth.placed().size()) < target) {
        layout::TTile* first = growth.addNear();
        if (first == nullptr) {
            break;
        }
        layout::TTile* second = growth.addNear();
        if (second == nullptr) {
            // The first tile has no partner, so it goes too and the count stays even.
            growth.undoLast();
            break;
        }
        // Both must be free in the layout as it stands, which is what remains when they
        // are taken off in the reverse order.
        if (!layout::isFree(*first) || !layout::isFree(*second)) {
            growth.undoLast();
            growth.undoLast();
        }
    }
    return growth.placed();
}

// Adds single tiles with no test for being free, so unlike randomSolvable it does not guarantee a
// solution. The loop condition does the work: the size is tested first, so no tile is added beyond
// the target, and a failed addNear ends the growth early.
Places randomStacked(int target, unsigned seed) {
    RandomGrowth growth(target, seed);
    while (static_cast<int>(growth.placed().size()) < target && growth.addNear() != nullptr) {
    }
    return growth.placed();
}

} // namespace tilvard::bench
