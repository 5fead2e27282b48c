/*
 * Drives the layout model with random edits and keeps a much simpler copy beside it. Each edit is
 * first judged on the copy, then made on the model, whose answer must agree, and then repeated on
 * the copy. After each step all layers are compared in chain order and the model's links are
 * checked, so a wrong answer and a broken link both show up at the step that caused them.
 */
#include "layout/model.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace tilvard::layout {
namespace {

using testing::chainOf;
using testing::invariantViolations;
using testing::LayoutFixture;
using testing::Place;

// A shadow of the model kept as plain position lists, one per layer, in chain order.
struct Shadow {
    // Eight entries so that layer numbers 1 to 7 index directly; entry 0 stays empty.
    std::array<std::vector<Place>, 8> layers; // index = layer number

    // Predicts the model's answer from range and overlap alone. The model's limit of 255 tiles is
    // not considered, so the edits must keep the total below it.
    bool canAdd(int layer, int x, int y) const {
        if (x < kMinPosition || x > kMaxPosition || y < kMinPosition || y > kMaxPosition) {
            return false;
        }
        for (const Place& p : layers[static_cast<std::size_t>(layer)]) {
            if (overlaps(p.x, p.y, x, y)) {
                return false;
            }
        }
        return true;
    }
};

// Thousands of random edits; after each one the model must match the shadow's chains and its
// own invariants, recomputed from geometry.
TEST(ModelProperty, RandomEditsKeepEveryInvariant) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // A fixed seed per round makes a failure repeatable from the seed and step in its message.
        std::mt19937 rng(seed);
        LayoutFixture fixture;
        Model& model = fixture.model;
        Shadow shadow;
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(rng);
        };
        for (int step = 0; step < 1500; ++step) {
            const int layer = pick(1, 7);
            auto& places = shadow.layers[static_cast<std::size_t>(layer)];
            // Of ten equally likely draws four add, two remove, two shift, one swaps and one
            // seldom clears, so the layers tend to fill up.
            switch (pick(0, 9)) {
            case 0:
            case 1:
            case 2:
            case 3: {
                // The area is kept small so that many tiles overlap or touch, and it reaches below
                // zero to cover negative positions.
                const int x = pick(-2, 14);
                const int y = pick(-2, 10);
                const bool expected = shadow.canAdd(layer, x, y);
                ASSERT_EQ(model.addTile(model.layer(layer), x, y) != nullptr, expected);
                if (expected) {
                    // The model appends new tiles to the end of the chain, so the copy does the
                    // same.
                    places.push_back({x, y, layer});
                }
                break;
            }
            case 4:
            case 5: {
                Place target{pick(-2, 14), pick(-2, 10), layer};
                // A random spot seldom hits a tile exactly, so about half the attempts on a filled
                // layer aim at one that exists.
                if (!places.empty() && pick(0, 1) == 0) {
                    target = places[static_cast<std::size_t>(
                        pick(0, static_cast<int>(places.size()) - 1))];
                }
                const auto found = std::find(places.begin(), places.end(), target);
                ASSERT_EQ(model.removeTileAt(model.layer(layer), target.x, target.y),
                          found != places.end());
                if (found != places.end()) {
                    // Erasing keeps the order of the remaining places, just as unlinking a tile
                    // keeps the rest of the chain.
                    places.erase(found);
                }
                break;
            }
            case 6:
            case 7: {
                // About one shift in 21 draws its x offset from up to 200 either way, which is
                // likely to push tiles out of range; the others move by two at most.
                const int dx = pick(0, 20) == 0 ? pick(-200, 200) : pick(-2, 2);
                const int dy = pick(-2, 2);
                // An empty layer stays in range whatever the offset, so shifting it is expected to
                // succeed. One tile out of range refuses the whole shift.
                bool inRange = true;
                for (const Place& p : places) {
                    inRange = inRange && p.x + dx >= kMinPosition && p.x + dx <= kMaxPosition &&
                              p.y + dy >= kMinPosition && p.y + dy <= kMaxPosition;
                }
                ASSERT_EQ(model.shiftLayer(model.layer(layer), dx, dy), inRange);
                if (inRange) {
                    for (Place& p : places) {
                        p.x += dx;
                        p.y += dy;
                    }
                }
                break;
            }
            case 8: {
                const int other = layer == 7 ? 6 : layer + 1;
                model.swapLayers(model.layer(layer), model.layer(other));
                // The name places is a reference to this layer's list, so after the exchange it
                // holds the other layer's tiles. Their layer numbers are still the old ones and
                // are rewritten below, otherwise the comparison would fail.
                std::swap(places, shadow.layers[static_cast<std::size_t>(other)]);
                for (Place& p : places) {
                    p.layer = layer;
                }
                for (Place& p : shadow.layers[static_cast<std::size_t>(other)]) {
                    p.layer = other;
                }
                break;
            }
            default:
                // Clears about once in 310 steps, or roughly five times per seed, which leaves
                // time for the layers to fill in between.
                if (pick(0, 30) == 0) {
                    model.clearAllLayers();
                    for (auto& list : shadow.layers) {
                        list.clear();
                    }
                }
                break;
            }
            // Compares all layers and not only the edited one, so an edit that leaks into another
            // layer is caught.
            for (int n = 1; n <= kLayerCount; ++n) {
                ASSERT_EQ(chainOf(*model.layer(n)), shadow.layers[static_cast<std::size_t>(n)])
                    << "seed " << seed << " step " << step << " layer " << n;
            }
            const std::string problems = invariantViolations(model);
            ASSERT_EQ(problems, "") << "seed " << seed << " step " << step;
        }
    }
}

} // namespace
} // namespace tilvard::layout
