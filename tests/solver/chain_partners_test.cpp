#include "corpus/layout_families.h"
#include "solver/detail/chain_partners.h"
#include "solver/detail/clearing_bounds.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/partner_rules.h"
#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_set.h"
#include "solver/find_solution.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <tuple>

namespace tilvard::solver {
namespace {

using tilvard::testing::clearingOrderViolations;
using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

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

} // namespace
} // namespace tilvard::solver
