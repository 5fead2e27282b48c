/*
 * Drives exactClear directly, without going through findSolution. Each case builds a fixture, a
 * SolverLayout on its model and a ClearingState on that layout, then hands the state, an empty
 * plan and a fresh SearchControl to the search. Afterwards the plan shows the clearing and the
 * control's statistics show how far the search went. The first test checks verdicts, effort and
 * clean-up after failure; the second checks the recursion depth with default options.
 */
#include "corpus/layout_families.h"
#include "plan_check.h"
#include "random/random.h"
#include "solver/detail/clearing_bounds.h"
#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/exact_search.h"
#include "solver/detail/search_control.h"
#include "solver/detail/solver_layout.h"
#include "subset_oracle.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tilvard::solver {
namespace {

using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

// Layouts on which the greedy plays fail or the bounds pass without a clearing existing, so
// the exact search has to backtrack; found by a search for hard layouts.
TEST(ExactSearch, DecidesLayoutsThatNeedBacktracking) {
    struct Case {
        const char* name;
        std::vector<Place> places;
        SearchOptions options;
        bool clearable;
    };
    // Every case turns sideSearch off, so the answer has to come from the rest of the search.
    // Options not named in a case keep their defaults: the two cases that set only sideSearch also
    // run with the default probing and boundedFrom.
    const Case cases[] = {
        {"greedy fails, 18 tiles, bounds everywhere",
         {{4, 5, 2},
          {1, 6, 5},
          {5, 4, 4},
          {3, 5, 4},
          {6, 3, 5},
          {4, 3, 2},
          {1, 4, 5},
          {3, 5, 3},
          {1, 4, 4},
          {1, 6, 4},
          {5, 2, 3},
          {3, 2, 3},
          {4, 3, 5},
          {4, 4, 1},
          {2, 1, 4},
          {6, 1, 4},
          {5, 6, 3},
          {6, 5, 5}},
         {.probing = Probing::Off, .boundedFrom = 0, .sideSearch = false},
         true},
        {"greedy fails, 20 tiles",
         {{6, 4, 5}, {6, 3, 2}, {4, 7, 2}, {5, 6, 3}, {3, 1, 3}, {3, 4, 4}, {4, 2, 2},
          {2, 5, 1}, {4, 3, 5}, {3, 3, 3}, {1, 4, 2}, {5, 2, 3}, {5, 2, 1}, {2, 2, 5},
          {7, 2, 3}, {6, 6, 1}, {4, 6, 1}, {4, 6, 4}, {7, 5, 2}, {4, 6, 5}},
         {.sideSearch = false},
         true},
        {"no clearing, 14 tiles, passes the bounds with probing",
         {{5, 4, 4},
          {1, 3, 4},
          {4, 5, 3},
          {1, 5, 4},
          {3, 4, 4},
          {7, 3, 4},
          {4, 4, 5},
          {7, 5, 4},
          {4, 5, 2},
          {5, 7, 2},
          {4, 4, 1},
          {6, 5, 2},
          {2, 4, 5},
          {6, 4, 5}},
         {.probing = Probing::On, .boundedFrom = 0, .sideSearch = false},
         false},
        {"no clearing, 22 tiles, passes the bounds with probing",
         {{5, 3, 3}, {2, 6, 5}, {3, 2, 3}, {4, 3, 2}, {3, 3, 1}, {7, 3, 3}, {5, 1, 3}, {3, 4, 3},
          {2, 5, 4}, {3, 3, 4}, {4, 5, 4}, {2, 1, 5}, {5, 6, 5}, {2, 1, 4}, {6, 2, 4}, {1, 4, 5},
          {5, 4, 1}, {5, 2, 1}, {4, 1, 4}, {4, 1, 5}, {1, 3, 3}, {6, 4, 4}},
         {.sideSearch = false},
         false},
        {"no clearing, 22 tiles, bounds without probing everywhere",
         {{3, 6, 2}, {7, 7, 4}, {1, 6, 4}, {1, 4, 4}, {6, 6, 3}, {5, 4, 3}, {2, 5, 3}, {3, 5, 4},
          {5, 7, 4}, {3, 4, 5}, {5, 4, 5}, {1, 7, 5}, {1, 7, 2}, {3, 6, 5}, {7, 5, 4}, {4, 5, 1},
          {5, 5, 2}, {7, 4, 2}, {3, 7, 3}, {6, 3, 4}, {7, 2, 5}, {5, 2, 5}},
         {.probing = Probing::Off, .boundedFrom = 0, .sideSearch = false},
         false},
    };
    // Seeded once for the whole table, so the cases share one sequence of draws. Adding or
    // reordering cases can change the draws that later ones get.
    random::seedRandomWith(23);
    for (const Case& c : cases) {
        // The answers are confirmed by the exhaustive subset search, which the literal search
        // cannot match on the larger ones.
        ASSERT_EQ(reference::subsetOracleClears(c.places), c.clearable) << c.name;
        LayoutFixture fixture(c.places);
        const SolverLayout layout(fixture.model);
        ClearingState state(layout);
        ClearingPlan plan;
        // A new control for each case keeps the statistics below to a single search.
        SearchControl control(random::processGenerator());
        // Stops the test on a wrong verdict, because the branch below picks its checks by the
        // expected answer and relies on the search having agreed with it.
        ASSERT_EQ(exactClear(state, plan, control, c.options), c.clearable) << c.name;
        const SearchStatistics& statistics = control.statistics();
        // More than one position shows that the case was not settled at the starting position,
        // which would leave backtracking untested.
        EXPECT_GT(statistics.positions, 1u) << c.name;
        // One level for the start and one for each pair taken: 18 tiles give at most 9 + 1 = 10
        // levels, and 22 tiles at most 12.
        EXPECT_LE(statistics.deepestLevel, layout.size() / 2 + 1) << c.name;
        if (c.clearable) {
            EXPECT_EQ(planViolations(fixture, layout, plan), "") << c.name;
        } else {
            // A failed search must undo what it tried. A pair left in the plan, or a tile taken
            // and not restored to the state, would show up in these two checks.
            EXPECT_EQ(plan.size(), 0) << c.name;
            EXPECT_EQ(state.remainingCount(), layout.size()) << c.name;
        }
    }
}

// The recursion adds one level per pair, so a full layout stays within 73 levels.
TEST(ExactSearch, RecursesAtMostOneLevelPerPair) {
    // Both layouts have to be clearable, since the loop asserts success. The corpus answers give
    // A(7) alone as not clearable but A(7) with 2 singles as clearable, so the singles in the
    // second layout matter.
    const std::vector<Place> cases[] = {
        bench::turtleLike(),
        bench::combined({bench::familyA(7), bench::singles(2, 70),
                         bench::shifted(bench::cappedRows(5, 8), 40, 0)}),
    };
    random::seedRandomWith(29);
    for (const std::vector<Place>& places : cases) {
        LayoutFixture fixture(places);
        const SolverLayout layout(fixture.model);
        ClearingState state(layout);
        ClearingPlan plan;
        SearchControl control(random::processGenerator());
        ASSERT_TRUE(exactClear(state, plan, control));
        const SearchStatistics& statistics = control.statistics();
        EXPECT_EQ(planViolations(fixture, layout, plan), "");
        // The bound is for a full layout of 144 tiles, 144 / 2 + 1 = 73, and is used whatever the
        // size of the case.
        EXPECT_LE(statistics.deepestLevel, 73);
    }
}

} // namespace
} // namespace tilvard::solver
