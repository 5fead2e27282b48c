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
// precedes its top, each set one in which every tile of the column can have a partner of its
// own. A chain whose first tile nothing precedes splits nothing, as its partners need follow
// nothing; nor does one with as many candidates that follow what precedes it anyway.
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
        {"a column under a pair", {{0, 2}, {1, 2}, {2, 3}}, 6, 64, true, {0, 1}, {{4, 5}}},
        {"a column of three, four beside",
         {{0, 1}, {1, 2}},
         7,
         64,
         true,
         {0},
         {{3, 4}, {3, 5}, {3, 6}, {4, 5}, {4, 6}, {5, 6}}},
        {"a column over a row of three, whose tiles follow it anyway",
         {{0, 1}, {1, 2}, {1, 3}, {1, 4}},
         8,
         64,
         false,
         {},
         {}},
        {"a column whose last tile lies over two more: those can partner only that one",
         {{0, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}},
         9,
         64,
         true,
         {0},
         {{4, 6, 7}, {4, 6, 8}, {4, 7, 8}, {5, 6, 7}, {5, 6, 8}, {5, 7, 8}, {6, 7, 8}}},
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
