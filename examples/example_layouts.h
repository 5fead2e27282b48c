#pragma once

#include <string>
#include <vector>

// The layouts shipped in examples/, defined by their tile positions. make_examples writes
// them with the tool's own model and writer; the tests check the shipped files against these
// definitions.
namespace tilvard::examples {

struct ExampleTile {
    int x;
    int y;
    int layer;
};

struct ExampleLayout {
    std::string fileName;
    std::vector<ExampleTile> tiles; // in the order they are added
};

std::vector<ExampleLayout> exampleLayouts();

} // namespace tilvard::examples
