#include "given_order.h"
#include "solver/detail/partner_split.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace tilvard::solver {
namespace {

std::vector<int> membersOf(const TileSet& set) {
    std::vector<int> members;
    set.forEach([&](int t) { members.push_back(t); });
    return members;
}

// The split on orders given outright. Below the predecessors of some tile lie the tiles that
// must follow all of them; those that must go before or after each other one need a partner
// from outside each, and an odd rest one more, so the split is by the choices of that many
// partners among the tiles of neither. A single partner is too weak a split to make.
TEST(PartnerSplit, ChoosesTheFewestSetsOfThePartnersAColumnNeeds) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> edges; // (earlier, later), see givenOrder
        int tiles;
        std::size_t mostSets;
        bool split;
        std::vector<int> partnersFollow;
        std::vector<std::vector<int>> partnerSets;
    };
    const Case cases[] = {
        {"no order", {}, 4, 64, false, {}, {}},
        {"a column of two under a tile, with one tile beside: no clearing",
         {{0, 1}, {1, 2}},
         4,
         64,
         true,
         {0},
         {}},
        {"a column of two under four tiles, two beside",
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 5}},
         8,
         64,
         true,
         {0, 1, 2, 3},
         {{6, 7}}},
        {"a tile over a row of three, under a tile: two partners",
         {{0, 1}, {1, 2}, {1, 3}, {1, 4}},
         8,
         64,
         true,
         {0},
         {{5, 6}, {5, 7}, {6, 7}}},
        {"a tile over a row of two needs one partner, too weak a split",
         {{0, 1}, {1, 2}, {1, 3}},
         6,
         64,
         false,
         {},
         {}},
        {"more choices than allowed", {{0, 1}, {1, 2}}, 9, 10, false, {}, {}},
    };
    for (const Case& c : cases) {
        const GivenOrder order = givenOrder(c.tiles, c.edges);
        const std::optional<PartnerSplit> split =
            findPartnerSplit(order.tiles, order.before, c.mostSets);
        ASSERT_EQ(split.has_value(), c.split) << c.name;
        if (!split) {
            continue;
        }
        EXPECT_EQ(membersOf(split->partnersFollow), c.partnersFollow) << c.name;
        std::vector<std::vector<int>> sets;
        for (const TileSet& set : split->partnerSets) {
            sets.push_back(membersOf(set));
        }
        EXPECT_EQ(sets, c.partnerSets) << c.name;
    }
}

} // namespace
} // namespace tilvard::solver
