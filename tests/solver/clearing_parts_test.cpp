#include "corpus/layout_families.h"
#include "random/random.h"
#include "random_layouts.h"
#include "solver/detail/chain_partners.h"
#include "solver/detail/clearable_ends.h"
#include "solver/detail/clearing_bounds.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/exact_search.h"
#include "solver/detail/failed_positions.h"
#include "solver/detail/free_test.h"
#include "solver/detail/order_recording.h"
#include "solver/detail/reserve_clearing.h"
#include "solver/detail/solver_layout.h"
#include "solver/find_solution.h"
#include "subset_oracle.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace tilvard::solver {
namespace {

using tilvard::testing::clearingOrderViolations;
using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

// Checks a plan by writing it into the model and checking the order from the geometry.
std::string planViolations(LayoutFixture& fixture, const SolverLayout& layout,
                           const ClearingPlan& plan) {
    if (2 * plan.size() != fixture.model.totalTiles) {
        return "the plan holds " + std::to_string(plan.size()) + " pairs";
    }
    recordClearingOrder(layout, plan, fixture.model, random::processGenerator());
    return clearingOrderViolations(fixture.model);
}

// The free set kept by the counters must be what the searches' own free test says, after any
// sequence of removals and restorations.
// The members above a value, across the boundaries of the set's words.
TEST(TileSet, KeepsTheMembersAboveAValue) {
    TileSet set;
    for (const int tile : {0, 1, 63, 64, 65, 127, 128, 143}) {
        set.insert(tile);
    }
    const struct {
        int value;
        std::vector<int> kept;
    } cases[] = {
        {-1, {0, 1, 63, 64, 65, 127, 128, 143}},
        {0, {1, 63, 64, 65, 127, 128, 143}},
        {62, {63, 64, 65, 127, 128, 143}},
        {63, {64, 65, 127, 128, 143}},
        {64, {65, 127, 128, 143}},
        {127, {128, 143}},
        {143, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> kept;
        set.above(c.value).forEach([&](int tile) { kept.push_back(tile); });
        EXPECT_EQ(kept, c.kept) << c.value;
    }
}

TEST(ClearingState, KeepsTheFreeTilesOfTheFreeTest) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const std::vector<Place> places = testing::randomLayout(random, {24, 8, 4, false});
        LayoutFixture fixture(places);
        const SolverLayout layout(fixture.model);
        ClearingState state(layout);
        std::vector<int> taken;
        for (int step = 0; step < 40; ++step) {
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

TEST(ReserveClearing, SufficesWithOneLooseTilePerOddLayer) {
    struct Case {
        const char* name;
        std::vector<Place> places;
        bool suffices;
    };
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
    std::mt19937 random(17);
    random::seedRandomWith(17);
    int claimed = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::vector<Place> places = testing::randomLayout(random, {30, 9, 5, round % 2 == 0});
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
    EXPECT_GT(claimed, 300);
}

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

// The trap: the column's three tiles need three partners of their own, and the only
// candidates are the row's ends and the lone tile, which cannot all stay while what lies on
// the column goes. The start position's bounds show it, whatever the size of the pyramid; with
// two more tiles to spare the argument does not apply and a clearing exists.
TEST(PartnerShortage, RefutesTheTrapAtItsStart) {
    const auto placesOf = [](const SolverLayout& layout, const TileSet& set) {
        std::set<std::tuple<int, int, int>> places;
        set.forEach([&](int tile) {
            const Place place = tilvard::testing::placeOf(*layout.tile(tile));
            places.insert({place.x, place.y, place.layer});
        });
        return places;
    };
    const std::set<std::tuple<int, int, int>> column{{10, 10, 1}, {10, 10, 2}, {10, 10, 3}};
    const std::set<std::tuple<int, int, int>> candidates{{7, 11, 4}, {13, 11, 4}, {50, 50, 3}};
    const auto bounds = std::make_unique<ClearingBounds>();
    for (const int top : {1, 5, 13, 25}) {
        LayoutFixture fixture(bench::trap(top));
        const SolverLayout layout(fixture.model);
        const ClearingState state(layout);
        EXPECT_FALSE(deriveBounds(state, *bounds)) << top;
        const std::optional<PartnerShortage> shortage = findPartnerShortage(state, *bounds);
        ASSERT_TRUE(shortage.has_value()) << top;
        EXPECT_EQ(tilvard::testing::placeOf(*layout.tile(shortage->tile)), (Place{10, 10, 3}))
            << top;
        EXPECT_EQ(placesOf(layout, shortage->chain), column) << top;
        EXPECT_EQ(placesOf(layout, shortage->candidates), candidates) << top;
    }
    LayoutFixture spare(bench::combined({bench::trap(5), bench::singles(2, 70)}));
    const SolverLayout layout(spare.model);
    const ClearingState state(layout);
    ASSERT_TRUE(deriveBounds(state, *bounds));
    EXPECT_FALSE(findPartnerShortage(state, *bounds).has_value());
    EXPECT_TRUE(findSolution(spare.model));
    EXPECT_EQ(clearingOrderViolations(spare.model), "");
}

// Taking off every free tile outside the stay set decides whether a set can go: here the row
// between two staying tiles cannot, and with one end gone it can.
TEST(PartnerShortage, DecidesWhatCanGoWhileTilesStay) {
    // A row of four in layer 1, with a tile on each middle tile.
    LayoutFixture fixture({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}, {3, 1, 2}, {5, 1, 2}});
    const SolverLayout layout(fixture.model);
    const ClearingState state(layout);
    const auto indexOf = [&](const Place& place) {
        for (int tile = 0; tile < layout.size(); ++tile) {
            if (tilvard::testing::placeOf(*layout.tile(tile)) == place) {
                return tile;
            }
        }
        return -1;
    };
    const auto set = [&](std::initializer_list<Place> places) {
        TileSet result;
        for (const Place& place : places) {
            result.insert(indexOf(place));
        }
        return result;
    };
    const Place left{1, 1, 1};
    const Place second{3, 1, 1};
    const Place third{5, 1, 1};
    const Place right{7, 1, 1};
    const Place onSecond{3, 1, 2};
    const Place onThird{5, 1, 2};
    const TileSet row = set({second, onSecond, onThird});
    EXPECT_FALSE(canClearWhileStaying(state, row, set({left, right}), indexOf(third)));
    EXPECT_TRUE(canClearWhileStaying(state, row, set({right}), indexOf(third)));
    // The second tile is covered on its left by a staying tile, on its right by the third,
    // which is held by both its neighbours.
    EXPECT_FALSE(
        canClearWhileStaying(state, set({onSecond, onThird}), set({left, right}), indexOf(second)));
    EXPECT_TRUE(canClearWhileStaying(state, set({onSecond, onThird}), set({left}), indexOf(third)));
    EXPECT_FALSE(
        canClearWhileStaying(state, set({onSecond}), set({onThird, left, right}), indexOf(second)));
}

TEST(FailedPositions, RemembersWholeKeysOnly) {
    FailedPositions table;
    table.startSearch();
    const auto key = [](std::initializer_list<int> tiles, int loose) {
        PositionKey k;
        for (const int tile : tiles) {
            k.rest.insert(tile);
        }
        k.looseCount = loose;
        return k;
    };
    table.insert(key({1, 70, 143}, 2));
    EXPECT_TRUE(table.contains(key({1, 70, 143}, 2)));
    EXPECT_FALSE(table.contains(key({1, 70, 143}, 0)));
    EXPECT_FALSE(table.contains(key({1, 70}, 2)));
    EXPECT_FALSE(table.contains(key({1, 70, 142}, 2)));
    // Enough entries to grow the table several times; every one must still be found, and
    // none that was not inserted.
    for (int i = 0; i < 20000; ++i) {
        table.insert(key({i % 144, (i / 144) % 144, 143 - i % 7}, i % 5));
    }
    for (int i = 0; i < 20000; ++i) {
        ASSERT_TRUE(table.contains(key({i % 144, (i / 144) % 144, 143 - i % 7}, i % 5))) << i;
    }
    EXPECT_FALSE(table.contains(key({0, 1, 2, 3}, 9)));
    table.startSearch();
    EXPECT_FALSE(table.contains(key({1, 70, 143}, 2)));
}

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

// Past its largest size the table forgets, cheapest proof first: it never holds more than its
// bound, keeps the failures that cost most, and never reports a position it was not given.
TEST(FailedPositions, StaysBoundedAndKeepsTheCostlyFailures) {
    FailedPositions table;
    table.startSearch();
    // One tile from each third of the indices and a loose count: a distinct key for every i.
    const auto key = [](int i) {
        PositionKey k;
        k.rest.insert(i % 48);
        k.rest.insert(48 + (i / 48) % 48);
        k.rest.insert(96 + (i / (48 * 48)) % 48);
        k.looseCount = i / (48 * 48 * 48);
        return k;
    };
    constexpr int kCostly = 1000;
    for (int i = 0; i < kCostly; ++i) {
        table.insert(key(i), 1'000'000);
    }
    const int many = 2 * static_cast<int>(FailedPositions::kMaxEntries);
    for (int i = kCostly; i < kCostly + many; ++i) {
        table.insert(key(i), 1);
    }
    EXPECT_LE(table.capacity(), FailedPositions::kMaxEntries);
    for (int i = 0; i < kCostly; ++i) {
        ASSERT_TRUE(table.contains(key(i))) << i;
    }
    int remembered = 0;
    for (int i = kCostly; i < kCostly + many; ++i) {
        remembered += table.contains(key(i)) ? 1 : 0;
    }
    EXPECT_GT(remembered, static_cast<int>(FailedPositions::kMaxEntries) / 2);
    EXPECT_LE(remembered, static_cast<int>(FailedPositions::kMaxEntries));
    EXPECT_FALSE(table.contains(key(kCostly + many)));
}

// Layouts on which the greedy plays fail or the bounds pass without a clearing existing, so
// the exact search has to backtrack; found by a search for hard layouts.
TEST(ExactSearch, DecidesLayoutsThatNeedBacktracking) {
    struct Case {
        const char* name;
        std::vector<Place> places;
        SearchOptions options;
        bool clearable;
    };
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
    random::seedRandomWith(23);
    for (const Case& c : cases) {
        // The answers are confirmed by the exhaustive subset search, which the literal search
        // cannot match on the larger ones.
        ASSERT_EQ(reference::subsetOracleClears(c.places), c.clearable) << c.name;
        LayoutFixture fixture(c.places);
        const SolverLayout layout(fixture.model);
        ClearingState state(layout);
        ClearingPlan plan;
        SearchControl control(random::processGenerator());
        ASSERT_EQ(exactClear(state, plan, control, c.options), c.clearable) << c.name;
        const SearchStatistics& statistics = control.statistics();
        EXPECT_GT(statistics.positions, 1u) << c.name;
        EXPECT_LE(statistics.deepestLevel, layout.size() / 2 + 1) << c.name;
        if (c.clearable) {
            EXPECT_EQ(planViolations(fixture, layout, plan), "") << c.name;
        } else {
            EXPECT_EQ(plan.size(), 0) << c.name;
            EXPECT_EQ(state.remainingCount(), layout.size()) << c.name;
        }
    }
}

// The recursion adds one level per pair, so a full layout stays within 73 levels.
TEST(ExactSearch, RecursesAtMostOneLevelPerPair) {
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
        EXPECT_LE(statistics.deepestLevel, 73);
    }
}

} // namespace
} // namespace tilvard::solver
