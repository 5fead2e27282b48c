#include "random/random.h"
#include "random_layouts.h"
#include "side_choices.h"
#include "solver/detail/clearing_bounds.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/exact_search.h"
#include "solver/detail/greedy_clearing.h"
#include "solver/detail/order_recording.h"
#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_preference.h"
#include "solver/find_solution.h"
#include "support/layout_fixture.h"
#include "support/literal_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace tilvard::solver {
namespace {

using tilvard::testing::clearingOrderViolations;
using tilvard::testing::describe;
using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

// Levels the literal search may enter per layout; layouts it cannot decide within this are
// left out of the comparison (they are counted, and must stay rare).
constexpr std::uint64_t kLiteralBudget = 200'000;

struct SweepCounts {
    int clearable = 0;
    int impossible = 0; // even counts with two or more free tiles, but no clearing
    int trivial = 0;    // odd counts or fewer than two free tiles at the start
    int undecided = 0;
};

// Compares the fast search with the literal search on one layout, and checks the parts that
// the fast search builds on against the literal search's answer: the bounds never reject a
// clearable position, greedy plays and the exact search only return valid orders, and the
// exact search alone is complete.
void compareOnLayout(const std::vector<Place>& places, SweepCounts& counts) {
    LayoutFixture literal(places);
    const LiteralOutcome outcome = literalFindSolution(literal.model, kLiteralBudget);
    if (outcome == LiteralOutcome::BudgetExhausted) {
        ++counts.undecided;
        return;
    }
    const bool clearable = outcome == LiteralOutcome::Solved;
    LayoutFixture fixture(places);
    const SolverLayout layout(fixture.model);
    const bool trivial = places.size() % 2 != 0 || ClearingState(layout).freeTiles().size() < 2;
    ++(clearable ? counts.clearable : trivial ? counts.trivial : counts.impossible);

    ASSERT_EQ(findSolution(fixture.model), clearable) << describe(places);
    if (clearable) {
        ASSERT_EQ(clearingOrderViolations(fixture.model), "") << describe(places);
    }
    if (places.size() % 2 != 0) {
        return;
    }
    const auto bounds = std::make_unique<ClearingBounds>();
    {
        const ClearingState state(layout);
        if (clearable) {
            ASSERT_TRUE(deriveBounds(state, *bounds, Probing::Off)) << describe(places);
            ASSERT_TRUE(deriveBounds(state, *bounds, Probing::On)) << describe(places);
            TilePreference preference(random::processGenerator());
            preference.rankByBounds(state.remaining(), *bounds);
            ClearingPlan plan;
            if (greedyClear(state, preference, plan, random::processGenerator())) {
                recordClearingOrder(layout, plan, fixture.model, random::processGenerator());
                ASSERT_EQ(clearingOrderViolations(fixture.model), "") << describe(places);
            }
        }
    }
    // The exact search as the pipeline runs it; then, without the search over sides, with
    // bounds at every position, with and without probing, and the sets built backwards after a
    // first try, at once and not at all, so that small layouts drive every way through it.
    const SearchOptions variants[] = {
        {},
        {.probing = Probing::On, .boundedFrom = 0, .sideSearch = false},
        {.probing = Probing::Off, .boundedFrom = 0, .maxEndSets = 0, .sideSearch = false},
        {.probing = Probing::On, .maxEndSets = 200'000, .firstTryWork = 0, .sideSearch = false}};
    for (const SearchOptions& options : variants) {
        ClearingState state(layout);
        if (state.freeTiles().size() < 2) {
            continue;
        }
        ClearingPlan plan;
        SearchControl control(random::processGenerator());
        ASSERT_EQ(exactClear(state, plan, control, options), clearable) << describe(places);
        if (clearable) {
            recordClearingOrder(layout, plan, fixture.model, random::processGenerator());
            ASSERT_EQ(clearingOrderViolations(fixture.model), "") << describe(places);
        }
    }
    // The search over sides alone, which no other way of the pipeline reaches first on
    // layouts this small.
    ClearingState state(layout);
    ClearingPlan plan;
    SearchControl control(random::processGenerator());
    const SideSearchOutcome sides = clearBySideChoices(state, plan, control, 1'000'000);
    ASSERT_NE(sides, SideSearchOutcome::undecided) << describe(places);
    ASSERT_EQ(sides == SideSearchOutcome::cleared, clearable) << describe(places);
    if (clearable) {
        recordClearingOrder(layout, plan, fixture.model, random::processGenerator());
        ASSERT_EQ(clearingOrderViolations(fixture.model), "") << describe(places);
    }
}

// Thousands of random layouts small enough for the literal search: several layers, tiles that
// block each other at the sides and from above, supported stacks and floating tiles.
TEST(OracleSweep, FastSearchAgreesWithTheLiteralSearch) {
    struct Kind {
        const char* name;
        int layouts;
        testing::RandomLayoutShape shape;
    };
    const Kind kinds[] = {
        {"low and wide", 2500, {20, 12, 2, true}},      {"stacked", 2500, {20, 9, 4, true}},
        {"dense stacks", 2500, {18, 7, 5, true}},       {"floating", 2500, {18, 6, 5, false}},
        {"tall and floating", 1500, {20, 6, 7, false}}, {"narrow stacks", 2500, {16, 5, 4, true}},
        {"narrow floating", 2500, {16, 5, 4, false}},   {"very narrow", 2500, {14, 4, 5, true}},
    };
    std::mt19937 random(1234);
    random::seedRandomWith(99);
    SweepCounts total;
    for (const Kind& kind : kinds) {
        SweepCounts counts;
        for (int i = 0; i < kind.layouts; ++i) {
            compareOnLayout(testing::randomLayout(random, kind.shape), counts);
            if (HasFatalFailure()) {
                FAIL() << kind.name << " layout " << i;
            }
        }
        EXPECT_GT(counts.clearable, kind.layouts / 2) << kind.name;
        EXPECT_LT(counts.undecided, kind.layouts / 50) << kind.name;
        total.clearable += counts.clearable;
        total.impossible += counts.impossible;
        total.trivial += counts.trivial;
        total.undecided += counts.undecided;
    }
    // The sweep means something only if layouts without a clearing occur often enough that
    // the bounds and the exact search must prove them so.
    EXPECT_GT(total.impossible, 400);
    std::printf("%d clearable, %d impossible, %d trivially impossible, %d undecided\n",
                total.clearable, total.impossible, total.trivial, total.undecided);
}

} // namespace
} // namespace tilvard::solver
