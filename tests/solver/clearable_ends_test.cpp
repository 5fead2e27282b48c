#include "corpus/layout_families.h"
#include "plan_check.h"
#include "random/random.h"
#include "solver/detail/clearable_ends.h"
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

// Built backwards from the empty position, the clearable sets decide a layout alone, agree
// with the subset oracle, and give valid clearings; capped, they decide only the sizes built.
TEST(ClearableEnds, DecideLayoutsFromTheirEnd) {
    struct Case {
        const char* name;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"hard found #1", bench::hardFound(1)},
        {"hard found #2", bench::hardFound(2)},
        {"hard found #3", bench::hardFound(3)},
        {"a column of three and three singles",
         {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {5, 1, 1}, {9, 1, 1}, {13, 1, 1}}},
        {"a tile on a tile", {{1, 1, 1}, {1, 1, 2}}},
    };
    random::Generator generator(53);
    for (const Case& c : cases) {
        const bool expected = reference::subsetOracleClears(c.places);
        LayoutFixture fixture(c.places);
        const SolverLayout layout(fixture.model);
        ClearingState state(layout);
        SearchControl control(generator);
        ClearableEnds ends;
        ends.build(state, 200'000, control);
        ASSERT_TRUE(ends.decided()) << c.name;
        EXPECT_EQ(ends.clearable(), expected) << c.name;
        EXPECT_TRUE(ends.decides(layout.size())) << c.name;
        if (expected) {
            ClearingPlan plan;
            ends.clear(state, plan, generator);
            EXPECT_EQ(planViolations(fixture, layout, plan), "") << c.name;
        }
    }
    LayoutFixture fixture(bench::hardFound(2));
    const SolverLayout layout(fixture.model);
    const ClearingState state(layout);
    SearchControl control(generator);
    ClearableEnds ends;
    // Its levels hold 15, 15, 4, 4 and 23 sets: 40 lets the first four be built.
    ends.build(state, 40, control);
    EXPECT_FALSE(ends.decided());
    EXPECT_TRUE(ends.decides(8));
    EXPECT_FALSE(ends.decides(10));
}

// The hunt's finds fail only in their last steps: the sets built backwards refute them
// without the search from the start.
TEST(ClearableEnds, RefuteTheHuntsFinds) {
    random::Generator generator(59);
    for (const int number : {1, 2, 3}) {
        LayoutFixture fixture(bench::huntFound(number));
        const SolverLayout layout(fixture.model);
        const ClearingState state(layout);
        SearchControl control(generator);
        ClearableEnds ends;
        ends.build(state, SearchOptions{}.maxEndSets, control);
        EXPECT_TRUE(ends.decided()) << number;
        EXPECT_FALSE(ends.clearable()) << number;
    }
}

// A build that stopped at its limit and is called again with a larger one goes on where it
// was: after every step it decides the same sizes as one build to that limit, and in the end
// it has built each set once, as many as one build without a stop, to the same answer.
TEST(ClearableEnds, ABuildGoesOnWhereItStopped) {
    random::Generator generator(61);
    for (const bench::Places& places :
         {bench::hardFound(2), bench::huntFound(3),
          bench::Places{{1, 1, 1}, {1, 1, 2}, {5, 1, 1}, {9, 1, 1}}}) {
        LayoutFixture fixture(places);
        const SolverLayout layout(fixture.model);
        const ClearingState state(layout);
        SearchControl whole(generator);
        ClearableEnds once;
        once.build(state, SearchOptions{}.maxEndSets, whole);
        ASSERT_TRUE(once.decided());
        SearchControl inSteps(generator);
        ClearableEnds resumed;
        for (std::size_t limit = 10; !resumed.decided(); limit *= 3) {
            resumed.build(state, limit, inSteps);
            SearchControl fresh(generator);
            ClearableEnds single;
            single.build(state, limit, fresh);
            EXPECT_EQ(resumed.decided(), single.decided()) << limit;
            for (int count = 2; count <= layout.size(); count += 2) {
                EXPECT_EQ(resumed.decides(count), single.decides(count)) << limit << " " << count;
            }
        }
        EXPECT_EQ(resumed.clearable(), once.clearable());
        EXPECT_EQ(inSteps.statistics().positions, whole.statistics().positions);
    }
}

} // namespace
} // namespace tilvard::solver
