#include "corpus/layout_families.h"
#include "given_order.h"
#include "random/random.h"
#include "random_layouts.h"
#include "side_choices.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/order_recording.h"
#include "solver/detail/pair_schedule.h"
#include "solver/detail/solver_layout.h"
#include "subset_oracle.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tilvard::solver {
namespace {

using tilvard::testing::clearingOrderViolations;
using tilvard::testing::describe;
using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

// The search over sides alone on the start position, with a budget of work (by default none
// to speak of).
struct SideVerdict {
    SideSearchOutcome outcome;
    std::string violations; // of the clearing it found, "" when none or when it found none
};

SideVerdict decideBySides(const std::vector<Place>& places, random::Generator& generator,
                          std::uint64_t workBudget = 1'000'000) {
    LayoutFixture fixture(places);
    const SolverLayout layout(fixture.model);
    ClearingState state(layout);
    SearchControl control(generator);
    ClearingPlan plan;
    const SideSearchOutcome outcome = clearBySideChoices(state, plan, control, workBudget);
    SideVerdict verdict{outcome, ""};
    if (outcome == SideSearchOutcome::cleared) {
        if (state.remainingCount() != 0 || 2 * plan.size() != layout.size()) {
            verdict.violations = "the state or the plan is not the whole clearing";
        } else {
            recordClearingOrder(layout, plan, fixture.model, generator);
            verdict.violations = clearingOrderViolations(fixture.model);
        }
    }
    return verdict;
}

// The search over sides decides every layout as the subset oracle does, on layouts drawn to
// have many tiles with neighbours on both sides and deep, floating stacks, and every clearing
// it gives passes the check from the geometry. Most random layouts can be cleared, so the
// draw goes on until enough of each answer have been seen.
TEST(SideChoiceSearch, AgreesWithTheSubsetOracle) {
    const testing::RandomLayoutShape shapes[] = {
        {16, 6, 2, true},  {20, 8, 3, true},  {22, 7, 4, false}, {24, 9, 7, false},
        {24, 12, 2, true}, {20, 4, 6, false}, {24, 5, 7, false}, {24, 6, 5, false},
    };
    std::mt19937 random(71);
    random::Generator generator(73);
    constexpr int kEach = 500;
    int clearable = 0;
    int refuted = 0;
    for (int round = 0; round < 200'000 && (clearable < kEach || refuted < kEach); ++round) {
        std::vector<Place> places = testing::randomLayout(random, shapes[round % 8]);
        if (places.size() % 2 != 0) {
            places.pop_back();
        }
        const bool expected = reference::subsetOracleClears(places);
        if (expected ? clearable >= kEach : refuted >= kEach) {
            continue;
        }
        const SideVerdict verdict = decideBySides(places, generator);
        ASSERT_NE(verdict.outcome, SideSearchOutcome::undecided) << describe(places);
        ASSERT_EQ(verdict.outcome == SideSearchOutcome::cleared, expected) << describe(places);
        ASSERT_EQ(verdict.violations, "") << describe(places);
        (expected ? clearable : refuted) += 1;
    }
    EXPECT_EQ(clearable, kEach);
    EXPECT_EQ(refuted, kEach);
}

// The families that defeat the search over positions: the trap and the hunt's finds are
// refuted with a handful of schedules.
TEST(SideChoiceSearch, RefutesTheTrapsAndTheHuntsFinds) {
    random::Generator generator(79);
    std::vector<std::vector<Place>> layouts = {bench::hardFound(1), bench::hardFound(2)};
    for (const int number : {1, 2, 3, 4, 5}) {
        layouts.push_back(bench::huntFound(number));
    }
    for (const std::vector<Place>& places : layouts) {
        LayoutFixture fixture(places);
        const SolverLayout layout(fixture.model);
        ClearingState state(layout);
        SearchControl control(generator);
        ClearingPlan plan;
        EXPECT_EQ(clearBySideChoices(state, plan, control, 1'000), SideSearchOutcome::notClearable)
            << describe(places);
        EXPECT_EQ(state.remainingCount(), layout.size());
        EXPECT_EQ(plan.size(), 0);
    }
}

// The work of so many nodes of the search over sides on the layout.
std::uint64_t nodesOfWork(std::uint64_t nodes, const std::vector<Place>& places) {
    return nodes * SearchStatistics::sideNodeWork(static_cast<int>(places.size()));
}

// On the hunt's pyramids a run that branches on the schedule's wronged tiles wanders for
// hundreds of nodes with some draws, and one that branches on the first tile to hold up the
// play by labels does on number 11; the runs that branch on the tile that held the play up
// the most clear them within a few dozen whatever the draws. On number 20, 92 tiles, only
// when the refuting runs play too (up to 71 nodes when they did not).
TEST(SideChoiceSearch, RestartsClearThePyramidsWhateverTheDraws) {
    for (const int number : {6, 7, 8, 9, 10, 11, 20}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            random::Generator generator(seed);
            const std::vector<Place> places = bench::huntFound(number);
            const SideVerdict verdict = decideBySides(places, generator, nodesOfWork(30, places));
            ASSERT_EQ(verdict.outcome, SideSearchOutcome::cleared)
                << "hunt found #" << number << ", seed " << seed;
            EXPECT_EQ(verdict.violations, "") << number;
        }
    }
}

// The hunt's refutable finds that need whole trees: the refuting runs close them within 300
// nodes whatever the draws. Without probing, each of two ways of branching was slow on one of
// them (on number 13 the wronged tile of the latest step needed some 750 nodes on average, on
// number 14 the tile whose farther side is latest some 18,000). On numbers 15 to 18, whose
// clearings all run out of partners for a column at the end, the tree whole takes 700 to 2,800
// nodes without probing, where the groups of the partner split take a few dozen; on number 18
// only when the runs probe (some 1,900 nodes without). On number 21, where a tile over a row
// of three lies under a column, only when the split counts the two partners that tile and
// the row need (some 1,500 nodes when it split by chains of tiles alone).
TEST(SideChoiceSearch, RefutingRunsCloseTheHuntsTreesWhateverTheDraws) {
    for (const int number : {12, 13, 14, 15, 16, 17, 18, 21}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            random::Generator generator(seed);
            const std::vector<Place> places = bench::huntFound(number);
            EXPECT_EQ(decideBySides(places, generator, nodesOfWork(300, places)).outcome,
                      SideSearchOutcome::notClearable)
                << "hunt found #" << number << ", seed " << seed;
        }
    }
}

// A budget that runs out leaves the answer open and the state and plan as they were.
TEST(SideChoiceSearch, AnExhaustedBudgetDecidesNothing) {
    random::Generator generator(83);
    LayoutFixture fixture(bench::trap(25));
    const SolverLayout layout(fixture.model);
    ClearingState state(layout);
    SearchControl control(generator);
    ClearingPlan plan;
    EXPECT_EQ(clearBySideChoices(state, plan, control, 0), SideSearchOutcome::undecided);
    EXPECT_EQ(state.remainingCount(), layout.size());
    EXPECT_EQ(plan.size(), 0);
}

// The two-machine schedule on orders given outright: a chain of four with nothing beside it
// leaves steps of one tile, two chains side by side pair up, and a tile that all others
// follow is short of a partner.
TEST(PairSchedule, DecidesOrdersGivenOutright) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> edges; // (earlier, later)
        int tiles;
        bool schedulable;
    };
    const Case cases[] = {
        {"no order", {}, 6, true},
        {"one chain", {{0, 1}, {1, 2}, {2, 3}}, 4, false},
        {"two chains", {{0, 1}, {1, 2}, {3, 4}, {4, 5}}, 6, true},
        {"one before all", {{0, 1}, {0, 2}, {0, 3}}, 4, false},
        {"a chain of three and one beside", {{0, 2}, {2, 3}}, 4, false},
        {"a chain of three and three beside", {{0, 1}, {1, 2}}, 6, true},
        {"a fork that needs the right first pair",
         {{0, 2}, {0, 3}, {1, 4}, {1, 5}, {4, 5}},
         6,
         true},
    };
    random::Generator generator(89);
    for (const Case& c : cases) {
        const GivenOrder order = givenOrder(c.tiles, c.edges);
        const TileSet& tiles = order.tiles;
        const Precedence& before = order.before;
        ClearingPlan plan;
        StepOfTile steps{};
        LabelOfTile labels{};
        EXPECT_EQ(schedulePairs(tiles, coverOf(tiles, before), generator, plan, steps, labels),
                  c.schedulable)
            << c.name;
        if (!c.schedulable) {
            EXPECT_EQ(plan.size(), 0) << c.name;
            continue;
        }
        ASSERT_EQ(2 * plan.size(), c.tiles) << c.name;
        for (const auto& [earlier, later] : c.edges) {
            EXPECT_LT(steps[static_cast<std::size_t>(earlier)],
                      steps[static_cast<std::size_t>(later)])
                << c.name;
        }
    }
}

} // namespace
} // namespace tilvard::solver
