/*
 * Builds random layouts by trial, letting a scratch model decide which drawn places fit; the same
 * generator state and shape repeat the same layout.
 */
#include "random_layouts.h"

#include "layout/ranges.h"

#include <cstdlib>

namespace tilvard::solver::testing {

std::vector<tilvard::testing::Place> randomLayout(std::mt19937& random,
                                                  const RandomLayoutShape& shape) {
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // With maxTiles 20, below(10) gives 0..9 and the target 2..20. A maxTiles under 2 would make
    // the remainder divide by zero.
    const int target = 2 + 2 * below(shape.maxTiles / 2);
    layout::Model model;
    model.createLayers();
    std::vector<tilvard::testing::Place> places;
    // The cap on attempts ends the loop when the box is too full to reach the target.
    for (int attempt = 0; attempt < 40 * target && static_cast<int>(places.size()) < target;
         ++attempt) {
        const tilvard::testing::Place place{1 + below(shape.box), 1 + below(shape.box),
                                            1 + below(shape.layers)};
        if (shape.supported && place.layer > 1) {
            bool resting = false;
            for (const layout::TTile& tile : layout::tiles(*model.layer(place.layer - 1))) {
                // Positions at most 1 apart in both directions overlap, so partial support counts.
                resting =
                    resting || (std::abs(tile.x - place.x) <= 1 && std::abs(tile.y - place.y) <= 1);
            }
            if (!resting) {
                continue;
            }
        }
        if (model.addTile(model.layer(place.layer), place.x, place.y) != nullptr) {
            places.push_back(place);
        }
    }
    return places;
}

} // namespace tilvard::solver::testing
