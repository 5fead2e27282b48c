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

// The split on orders given outright. A column (two or three tiles that must go one after
// another) is split by the choices of its partners among the tiles outside it and outside what
// precedes its top; where a longer chain from the top of what precedes it has as few choices,
// that chain is taken, as it constrains more partners.
TEST(PartnerSplit, ChoosesTheChainWithTheFewestPartnerSets) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> edges; // (earlier, later), closed by one pass in order
        int tiles;
        std::size_t mostSets;
        bool split;
        std::vector<int> chainBefore;
        std::vector<std::vector<int>> partnerSets;
    };
    const Case cases[] = {
        {"no order", {}, 4, 64, false, {}, {}},
        {"a column of three beside one tile", {{0, 1}, {1, 2}}, 4, 64, true, {}, {}},
        {"a column under four tiles, two beside",
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 5}},
         8,
         64,
         true,
         {0, 1, 2, 3},
         {{6, 7}}},
        {"a column under a pair: the chain from the pair's tile is as tight and longer",
         {{0, 2}, {1, 2}, {2, 3}},
         6,
         64,
         true,
         {},
         {{1, 4, 5}}},
        {"a column of three, four beside",
         {{0, 1}, {1, 2}},
         7,
         64,
         true,
         {},
         {{3, 4, 5}, {3, 4, 6}, {3, 5, 6}, {4, 5, 6}}},
        {"more choices than allowed", {{0, 1}}, 8, 10, false, {}, {}},
    };
    for (const Case& c : cases) {
        TileSet tiles;
        for (int t = 0; t < c.tiles; ++t) {
            tiles.insert(t);
        }
        Precedence before{};
        for (const auto& [earlier, later] : c.edges) {
            before[static_cast<std::size_t>(later)].insert(earlier);
        }
        for (int t = 0; t < c.tiles; ++t) {
            before[static_cast<std::size_t>(t)].forEach([&](int p) {
                before[static_cast<std::size_t>(t)] |= before[static_cast<std::size_t>(p)];
            });
        }
        const std::optional<PartnerSplit> split = findPartnerSplit(tiles, before, c.mostSets);
        ASSERT_EQ(split.has_value(), c.split) << c.name;
        if (!split) {
            continue;
        }
        EXPECT_EQ(membersOf(split->chainBefore), c.chainBefore) << c.name;
        std::vector<std::vector<int>> sets;
        for (const TileSet& set : split->partnerSets) {
            sets.push_back(membersOf(set));
        }
        EXPECT_EQ(sets, c.partnerSets) << c.name;
    }
}

} // namespace
} // namespace tilvard::solver
