#include "example_layouts.h"

namespace tilvard::examples {
namespace {

// A block of columns x rows tiles side by side, the top-left one at (left, top).
void addBlock(std::vector<ExampleTile>& tiles, int layer, int left, int top, int columns,
              int rows) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            tiles.push_back({left + 2 * column, top + 2 * row, layer});
        }
    }
}

// 144 tiles in seven layers, each layer a smaller block centred on the one below.
ExampleLayout pyramid() {
    ExampleLayout layout{"pyramida.mjo", {}};
    addBlock(layout.tiles, 1, 2, 2, 12, 6);
    addBlock(layout.tiles, 2, 4, 4, 10, 4);
    addBlock(layout.tiles, 3, 6, 6, 8, 2);
    addBlock(layout.tiles, 4, 10, 6, 4, 2);
    addBlock(layout.tiles, 5, 12, 6, 2, 2);
    layout.tiles.push_back({13, 6, 6});
    layout.tiles.push_back({13, 8, 6});
    layout.tiles.push_back({12, 7, 7});
    layout.tiles.push_back({14, 7, 7});
    return layout;
}

// 20 tiles: a square of four rows and a smaller square on its middle.
ExampleLayout square() {
    ExampleLayout layout{"ctverec.mjo", {}};
    addBlock(layout.tiles, 1, 2, 2, 4, 4);
    addBlock(layout.tiles, 2, 4, 4, 2, 2);
    return layout;
}

// 28 tiles: two staircases that go down half a row at every step, and a bridge on the upper
// one; each step touches the next half a row lower, in slots 4 and 1.
ExampleLayout stairs() {
    ExampleLayout layout{"schody.mjo", {}};
    for (int step = 0; step < 10; ++step) {
        layout.tiles.push_back({2 + 2 * step, 2 + step, 1});
    }
    for (int step = 0; step < 10; ++step) {
        layout.tiles.push_back({2 + 2 * step, 8 + step, 1});
    }
    for (int step = 0; step < 8; ++step) {
        layout.tiles.push_back({3 + 2 * step, 2 + step, 2});
    }
    return layout;
}

} // namespace

std::vector<ExampleLayout> exampleLayouts() {
    return {pyramid(), square(), stairs()};
}

} // namespace tilvard::examples
