/*
 * Tests the reserve method in two steps: reserveSuffices judges a start position from its loose
 * tiles, and where it agrees, clearWithReserve must produce a plan that planViolations accepts.
 * Hand-made cases fix the verdict in both directions, while random layouts test only the positive
 * claim, because a refusal here does not say that a layout cannot be cleared.
 */
#include "corpus/layout_families.h"
#include "plan_check.h"
#include "random/random.h"
#include "random_layouts.h"
#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/reserve_clearing.h"
#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_set.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tilvard::solver {
namespace {

using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

TEST(ReserveClearing, SufficesWithOneLooseTilePerOddLayer) {
    struct Case {
        const char* name;
        std::vector<Place> places;
        bool suffices;
    };
    // The column case has four tiles in layer 1 and one each in layers 2 and 3, so two layers are
    // odd, with three separate tiles beside it.
    const Case cases[] = {
        {"one layer, even", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}}, true},
        {"two odd layers, no loose tile", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {3, 1, 2}}, false},
        {"A(7) and two singles", bench::combined({bench::familyA(7), bench::singles(2, 60)}),
         false},
        {"A(7) and four singles", bench::combined({bench::familyA(7), bench::singles(4, 60)}),
         true},
        {"a column of three and three singles",
         {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {5, 1, 1}, {9, 1, 1}, {13, 1, 1}},
         true},
    };
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        const SolverLayout layout(fixture.model);
        ClearingState state(layout);
        // Taken from the untouched start position, and the same set goes to both the verdict and
        // the clearing.
        const TileSet loose = state.looseTiles();
        ASSERT_EQ(reserveSuffices(state, loose), c.suffices) << c.name;
        if (c.suffices) {
            ClearingPlan plan;
            clearWithReserve(state, loose, plan, random::processGenerator());
            EXPECT_EQ(planViolations(fixture, layout, plan), "") << c.name;
        }
    }
}

// Where the reserve suffices, clearing with it must work on any layout.
TEST(ReserveClearing, ClearsEveryLayoutItClaims) {
    // The local generator draws the layouts and the process generator serves the clearing; both
    // have fixed seeds, so a failing round can be repeated.
    std::mt19937 random(17);
    random::seedRandomWith(17);
    int claimed = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::vector<Place> places = testing::randomLayout(random, {30, 9, 5, round % 2 == 0});
        // Tiles leave in pairs, so an odd count can never be cleared.
        if (places.size() % 2 != 0) {
            continue;
        }
        LayoutFixture fixture(places);
        const SolverLayout layout(fixture.model);
        ClearingState state(layout);
        const TileSet loose = state.looseTiles();
        if (!reserveSuffices(state, loose)) {
            continue;
        }
        ++claimed;
        ClearingPlan plan;
        clearWithReserve(state, loose, plan, random::processGenerator());
        ASSERT_EQ(planViolations(fixture, layout, plan), "") << "round " << round;
    }
    // Without this floor the test would pass even if reserveSuffices refused every layout and no
    // clearing was ever tried.
    EXPECT_GT(claimed, 300);
}

} // namespace
} // namespace tilvard::solver
