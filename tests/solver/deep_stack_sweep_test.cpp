#include "random/random.h"
#include "solver/detail/clearing_bounds.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/exact_search.h"
#include "solver/detail/solver_layout.h"
#include "solver/find_solution.h"
#include "subset_oracle.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tilvard::solver {
namespace {

using tilvard::testing::clearingOrderViolations;
using tilvard::testing::describe;
using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

std::vector<Place> column(int x, int y, int height) {
    std::vector<Place> places;
    for (int layer = 1; layer <= height; ++layer) {
        places.push_back({x, y, layer});
    }
    return places;
}

// Small layouts with deep stacks: few steps, so the step bounds of a stack's lower tiles fall
// far outside the steps there are. Every part of the search must stay inside its arrays
// (the sanitizer build runs this) and agree with the subset oracle.
TEST(DeepStackSweep, EveryPartAgreesWithTheOracle) {
    struct Neighbour {
        int x;
        int y;
    };
    // Where a second column stands: touching the first on its right, touching it half a tile
    // lower, or apart.
    const Neighbour neighbours[] = {{3, 1}, {3, 2}, {9, 1}};
    // The pipeline as it runs; then, without the search over sides, bounds at every position,
    // with and without probing, and the sets built backwards after a first try, at once and
    // not at all.
    const SearchOptions variants[] = {
        {},
        {.probing = Probing::On, .boundedFrom = 0, .sideSearch = false},
        {.probing = Probing::Off, .boundedFrom = 0, .maxEndSets = 0, .sideSearch = false},
        {.probing = Probing::On, .maxEndSets = 200'000, .firstTryWork = 0, .sideSearch = false}};
    random::Generator generator(41);
    int layouts = 0;
    int clearable = 0;
    for (int first = 1; first <= layout::kLayerCount; ++first) {
        for (int second = 0; second <= layout::kLayerCount; ++second) {
            for (const Neighbour& at : neighbours) {
                for (int singles = 0; singles <= 3; ++singles) {
                    if ((first + second + singles) % 2 != 0) {
                        continue;
                    }
                    std::vector<Place> places = column(1, 1, first);
                    const std::vector<Place> other = column(at.x, at.y, second);
                    places.insert(places.end(), other.begin(), other.end());
                    for (int s = 0; s < singles; ++s) {
                        places.push_back({20 + 4 * s, 20, 1});
                    }
                    ++layouts;
                    const bool expected = reference::subsetOracleClears(places);
                    clearable += expected ? 1 : 0;
                    LayoutFixture fixture(places);
                    ASSERT_EQ(findSolution(fixture.model, generator, std::stop_token{}),
                              expected ? SearchOutcome::cleared : SearchOutcome::notClearable)
                        << describe(places);
                    if (expected) {
                        ASSERT_EQ(clearingOrderViolations(fixture.model), "") << describe(places);
                    }
                    const SolverLayout layout(fixture.model);
                    const auto bounds = std::make_unique<ClearingBounds>();
                    for (const Probing probing : {Probing::Off, Probing::On}) {
                        const bool allowed = deriveBounds(ClearingState(layout), *bounds, probing);
                        if (expected) {
                            ASSERT_TRUE(allowed) << describe(places);
                        }
                    }
                    for (const SearchOptions& options : variants) {
                        ClearingState state(layout);
                        if (state.freeTiles().size() < 2) {
                            continue;
                        }
                        ClearingPlan plan;
                        SearchControl control(generator);
                        ASSERT_EQ(exactClear(state, plan, control, options), expected)
                            << describe(places);
                    }
                }
            }
        }
    }
    EXPECT_GT(layouts, 300);
    EXPECT_GT(clearable, 30);
}

} // namespace
} // namespace tilvard::solver
