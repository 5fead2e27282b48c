#include "corpus/layout_families.h"
#include "solver/detail/clearing_bounds.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/solver_layout.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tilvard::solver {
namespace {

using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

TEST(ClearingBounds, ProveTheFamiliesImpossible) {
    struct Case {
        const char* name;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"A(6)", bench::familyA(6)},
        {"A(7)", bench::familyA(7)},
        {"A(7) mirrored", bench::mirrored(bench::familyA(7), 30)},
        {"B(7)", bench::familyB(7)},
        {"B(7) mirrored", bench::mirrored(bench::familyB(7), 30)},
        {"C(5)", bench::familyC(5)},
        {"C(6)", bench::familyC(6)},
        {"C(7)", bench::familyC(7)},
        {"a column of three and a single",
         bench::combined({bench::deepStack(7, 3), bench::singles(1, 60)})},
        {"a column of four", {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 4}}},
    };
    const auto bounds = std::make_unique<ClearingBounds>();
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        const SolverLayout layout(fixture.model);
        const ClearingState state(layout);
        EXPECT_FALSE(deriveBounds(state, *bounds)) << c.name;
    }
}

TEST(ClearingBounds, ProbingFindsWhatThePlainBoundsMiss) {
    // Found by a search for hard layouts: the bottom tile must go last with one of two tiles
    // at the ends of a row above it, and either choice fixes an order that cannot be kept.
    LayoutFixture fixture({{3, 6, 2}, {7, 7, 4}, {1, 6, 4}, {1, 4, 4}, {6, 6, 3}, {5, 4, 3},
                           {2, 5, 3}, {3, 5, 4}, {5, 7, 4}, {3, 4, 5}, {5, 4, 5}, {1, 7, 5},
                           {1, 7, 2}, {3, 6, 5}, {7, 5, 4}, {4, 5, 1}, {5, 5, 2}, {7, 4, 2},
                           {3, 7, 3}, {6, 3, 4}, {7, 2, 5}, {5, 2, 5}});
    const SolverLayout layout(fixture.model);
    const ClearingState state(layout);
    const auto bounds = std::make_unique<ClearingBounds>();
    EXPECT_TRUE(deriveBounds(state, *bounds, Probing::Off));
    EXPECT_FALSE(deriveBounds(state, *bounds, Probing::On));
}

TEST(ClearingBounds, OrderTheTilesOfAColumn) {
    LayoutFixture fixture({{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {5, 1, 1}, {9, 1, 1}, {13, 1, 1}});
    const SolverLayout layout(fixture.model);
    const ClearingState state(layout);
    const auto bounds = std::make_unique<ClearingBounds>();
    ASSERT_TRUE(deriveBounds(state, *bounds));
    // Indices follow the layers: the column's bottom is 0, the singles 1..3, then the middle
    // and the top.
    EXPECT_EQ(bounds->before[0].size(), 2);
    EXPECT_TRUE(bounds->after[5].contains(4));
    EXPECT_EQ(bounds->earliest[0], 3);
    EXPECT_EQ(bounds->latest[5], 1);
}

// Bounds must never reject a position that can be cleared; the sweep in oracle_sweep_test
// checks this against the literal search, here every clearable corpus-family layout.
TEST(ClearingBounds, AcceptTheClearableFamilies) {
    const std::vector<Place> cases[] = {
        bench::combined({bench::familyA(7), bench::singles(2, 60)}),
        bench::combined({bench::familyB(7), bench::singles(2, 60)}),
        bench::combined({bench::deepStack(7, 3), bench::singles(3, 60)}),
        bench::turtleLike(),
    };
    const auto bounds = std::make_unique<ClearingBounds>();
    for (const std::vector<Place>& places : cases) {
        LayoutFixture fixture(places);
        const SolverLayout layout(fixture.model);
        const ClearingState state(layout);
        EXPECT_TRUE(deriveBounds(state, *bounds));
    }
}

} // namespace
} // namespace tilvard::solver
