#include "support/turtle_layout.h"

namespace tilvard::testing {
namespace {

void addBlock(std::vector<Place>& places, int layer, int firstColumn, int lastColumn, int firstRow,
              int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            places.push_back({2 * column + 3, 2 * row + 1, layer});
        }
    }
}

} // namespace

std::vector<Place> turtlePlaces() {
    std::vector<Place> places;
    // Layer 1: the rows' first and last tile columns (1..12 is the full width).
    const int rows[8][2] = {{1, 12}, {3, 10}, {2, 11}, {1, 12}, {1, 12}, {2, 11}, {3, 10}, {1, 12}};
    for (int row = 0; row < 8; ++row) {
        addBlock(places, 1, rows[row][0], rows[row][1], row, row);
    }
    // The head and the tail, between rows 3 and 4.
    places.push_back({3, 8, 1});
    places.push_back({2 * 13 + 3, 8, 1});
    places.push_back({2 * 14 + 3, 8, 1});
    addBlock(places, 2, 4, 9, 1, 6);
    addBlock(places, 3, 5, 8, 2, 5);
    addBlock(places, 4, 6, 7, 3, 4);
    places.push_back({16, 8, 5});
    return places;
}

} // namespace tilvard::testing
