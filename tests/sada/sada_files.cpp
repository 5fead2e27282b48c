/*
 * Supplies the tests with the tool, the example layouts and small layout texts; the build has to
 * define both paths as macros, or compilation stops here.
 */
#include "sada_files.h"

#ifndef TILVARD_SADA_EXECUTABLE
#error "TILVARD_SADA_EXECUTABLE must name the built batch tool"
#endif
#ifndef TILVARD_EXAMPLES_DIR
#error "TILVARD_EXAMPLES_DIR must name the examples folder"
#endif

namespace tilvard::testing {

ProgramCopy sadaCopy() {
    return ProgramCopy(std::filesystem::path(TILVARD_SADA_EXECUTABLE));
}

// Layers must lie in 1 to 7, since each one indexes the counts directly. The three lists grow
// together, so one emptiness test serves all their commas. The clearable tiles give
// v=2,2,0,0,0,0,0, p=1,1,2,2, x=3,5,3,5 and y=3,3,3,3.
std::string loadableFile(const std::vector<Place>& places) {
    int counts[7] = {};
    std::string layers;
    std::string columns;
    std::string rows;
    for (const Place& place : places) {
        ++counts[place.layer - 1];
        const std::string comma = layers.empty() ? "" : ",";
        layers += comma + std::to_string(place.layer);
        columns += comma + std::to_string(place.x);
        rows += comma + std::to_string(place.y);
    }
    std::string text = "manual=1&v=";
    for (int layer = 0; layer < 7; ++layer) {
        text += (layer == 0 ? "" : ",") + std::to_string(counts[layer]);
    }
    return text + "&p=" + layers + "&x=" + columns + "&y=" + rows;
}

std::vector<Place> clearableTiles() {
    return {{3, 3, 1}, {5, 3, 1}, {3, 3, 2}, {5, 3, 2}};
}

std::vector<Place> oddTiles() {
    return {{3, 3, 1}, {5, 3, 1}, {7, 3, 1}};
}

std::vector<Place> stuckTiles() {
    return {{3, 3, 1}, {3, 3, 2}};
}

std::filesystem::path exampleFile(const std::string& name) {
    return std::filesystem::path(TILVARD_EXAMPLES_DIR) / name;
}

} // namespace tilvard::testing
