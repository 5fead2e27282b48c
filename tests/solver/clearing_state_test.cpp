/*
 * Checks ClearingState in two ways. The first test plays seeded random removals and restorations
 * and, after each step, compares the state's free tiles with isNewlyFree, which looks at the tile
 * records; the test must therefore change the state and the record's removed flag together. The
 * second compares looseTiles with hand-worked lists for small layouts.
 */
#include "random_layouts.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_set.h"
#include "support/free_test.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tilvard::solver {
namespace {

using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

// The free set kept by the counters must be what the searches' own free test says, after any
// sequence of removals and restorations.
TEST(ClearingState, KeepsTheFreeTilesOfTheFreeTest) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const std::vector<Place> places = testing::randomLayout(random, {24, 8, 4, false});
        LayoutFixture fixture(places);
        const SolverLayout layout(fixture.model);
        ClearingState state(layout);
        std::vector<int> taken;
        for (int step = 0; step < 40; ++step) {
            // The draw happens only when something is taken, so a restore has a tile to give back,
            // and tiles return in the reverse order of their removal. When the draw says remove
            // but no tile is free, the step changes nothing and the checks still run.
            if (!taken.empty() && random() % 3 == 0) {
                state.restore(taken.back());
                layout.tile(taken.back())->removed = false;
                taken.pop_back();
            } else if (!state.freeTiles().empty()) {
                const int tile = state.freeTiles().first();
                state.remove(tile);
                layout.tile(tile)->removed = true;
                taken.push_back(tile);
            }
            // Taken tiles are compared as well, so both sides must also agree on tiles out of
            // play.
            for (int tile = 0; tile < layout.size(); ++tile) {
                ASSERT_EQ(state.isFree(tile), isNewlyFree(*layout.tile(tile)))
                    << "round " << round << " step " << step << " tile " << tile;
            }
            ASSERT_EQ(state.remainingCount(), layout.size() - static_cast<int>(taken.size()));
        }
    }
}

TEST(ClearingState, FindsTheLooseTiles) {
    struct Case {
        const char* name;
        std::vector<Place> places;
        std::vector<Place> removed;
        std::vector<Place> loose;
    };
    // Tiles are two units wide, so x = 1, 3 and 5 stand side by side. There the middle is blocked
    // on both sides until an end goes, so no end is loose, and neither is the blocked middle. In a
    // row of two, each tile already has an open side, and taking one changes nothing for the
    // other.
    const Case cases[] = {
        {"a separate tile", {{1, 1, 1}, {9, 1, 1}, {11, 1, 1}, {13, 1, 1}}, {}, {{1, 1, 1}}},
        {"two side by side free each other", {{1, 1, 1}, {3, 1, 1}}, {}, {{1, 1, 1}, {3, 1, 1}}},
        {"the ends of three in a row matter", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}}, {}, {}},
        {"a tile on a tile matters to it", {{1, 1, 1}, {1, 1, 2}}, {}, {}},
        {"the middle of four in a row once the ends are gone",
         {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}},
         {{1, 1, 1}, {7, 1, 1}},
         {{3, 1, 1}, {5, 1, 1}}},
        {"a tile beside a cover is loose, the cover is not",
         {{1, 1, 1}, {1, 1, 2}, {3, 1, 2}},
         {},
         {{3, 1, 2}}},
    };
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        const SolverLayout layout(fixture.model);
        ClearingState state(layout);
        // Gives -1 for a place that is not in the layout, so the removed and loose lists may name
        // only places of their own case.
        const auto indexOf = [&](const Place& place) {
            for (int tile = 0; tile < layout.size(); ++tile) {
                if (tilvard::testing::placeOf(*layout.tile(tile)) == place) {
                    return tile;
                }
            }
            return -1;
        };
        for (const Place& place : c.removed) {
            state.remove(indexOf(place));
        }
        TileSet expected;
        for (const Place& place : c.loose) {
            expected.insert(indexOf(place));
        }
        EXPECT_EQ(state.looseTiles(), expected) << c.name;
    }
}

} // namespace
} // namespace tilvard::solver
