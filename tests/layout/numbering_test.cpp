/*
 * Checks how the tiles of one layer get the ids 1 to n. Tiles on hand-made layouts must be
 * numbered from the greatest y upward through the rows, with no tile before its left neighbours,
 * and ids left repeated or with gaps by earlier edits must be repaired. A larger staggered layout
 * checks the same rule through the neighbour links, and a last test fixes the size limit.
 */
#include "layout/numbering.h"
#include "layout/ranges.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace tilvard::layout {
namespace {

using testing::LayoutFixture;
using testing::Place;

// The chain keeps the adding order, so the result can be compared entry by entry with places
// listed in that order.
std::vector<int> idsInChainOrder(const TLayer& layer) {
    std::vector<int> ids;
    for (const TTile& tile : tiles(layer)) {
        ids.push_back(tile.id);
    }
    return ids;
}

TEST(NumberTiles, FollowsTheSweepFromTheLeft) {
    struct Case {
        const char* name;
        std::vector<Place> places; // all in layer 1, in adding order
        std::vector<int> ids;      // expected ids in the same order
    };
    // Among the tiles whose left neighbours are done, the greatest y goes first and a tie falls to
    // the one added first. In the waiting case (1, 3) gets 1; (3, 2) has a greater y than (1, 1)
    // but needs it done first, so (1, 1) gets 2 and (3, 2) gets 3. Tiles at x 9 and 1 do not
    // touch, so they keep the adding order.
    const Case cases[] = {
        {"empty layer", {}, {}},
        {"joined row numbered left to right", {{5, 1, 1}, {1, 1, 1}, {3, 1, 1}}, {3, 1, 2}},
        {"lower row first, each row from the left",
         {{3, 1, 1}, {1, 1, 1}, {1, 3, 1}, {3, 3, 1}},
         {4, 3, 1, 2}},
        {"separate tiles on one row keep adding order", {{9, 1, 1}, {1, 1, 1}}, {1, 2}},
        {"waits for left neighbours above and below", {{3, 2, 1}, {1, 1, 1}, {1, 3, 1}}, {3, 2, 1}},
        {"greatest y wins regardless of x", {{1, 1, 1}, {9, 4, 1}, {20, 4, 1}}, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        // An empty layer counts as a success too.
        ASSERT_TRUE(numberTiles(*fixture.model.layer(1)));
        EXPECT_EQ(idsInChainOrder(*fixture.model.layer(1)), c.ids) << c.name;
    }
}

TEST(NumberTiles, RepairsGapsAndRepeatsAndIsStable) {
    LayoutFixture fixture({{1, 1, 1}, {5, 1, 1}, {9, 1, 1}});
    ASSERT_TRUE(fixture.model.removeTileAt(fixture.model.layer(1), 5, 1));
    ASSERT_NE(fixture.model.addTile(fixture.model.layer(1), 13, 1), nullptr);
    // After the removal two tiles are left, so the new one gets id 3, which the tile at x 9
    // already has.
    EXPECT_EQ(idsInChainOrder(*fixture.model.layer(1)), (std::vector<int>{1, 3, 3}));
    ASSERT_TRUE(numberTiles(*fixture.model.layer(1)));
    EXPECT_EQ(idsInChainOrder(*fixture.model.layer(1)), (std::vector<int>{1, 2, 3}));
    // A second run on good ids must change nothing.
    ASSERT_TRUE(numberTiles(*fixture.model.layer(1)));
    EXPECT_EQ(idsInChainOrder(*fixture.model.layer(1)), (std::vector<int>{1, 2, 3}));
}

TEST(NumberTiles, TouchesOnlyItsOwnLayer) {
    LayoutFixture fixture({{1, 1, 1}, {3, 1, 1}, {1, 1, 2}});
    ASSERT_TRUE(fixture.model.removeTileAt(fixture.model.layer(1), 1, 1));
    ASSERT_NE(fixture.model.addTile(fixture.model.layer(2), 5, 5), nullptr);
    ASSERT_TRUE(numberTiles(*fixture.model.layer(1)));
    // Layer 2 counts its ids on its own, which is why its second tile got 2 whatever layer 1
    // holds.
    EXPECT_EQ(idsInChainOrder(*fixture.model.layer(2)), (std::vector<int>{1, 2}));
    // The tile left in layer 1 had id 2 and moves up to 1.
    EXPECT_EQ(idsInChainOrder(*fixture.model.layer(1)), (std::vector<int>{1}));
}

// A left neighbour always gets a smaller number, and the ids are a permutation of 1..n.
TEST(NumberTiles, NumbersEveryTileOnceAfterItsLeftNeighbours) {
    LayoutFixture fixture;
    TLayer* layer = fixture.model.layer(1);
    for (int y = 0; y < 20; y += 2) {
        for (int x = (y / 2) % 3; x < 24; x += 2) {
            // The rows start at x 0, 1 or 2 in turn and tiles with x divisible by 3 sit one lower,
            // which gives neighbours at uneven heights. Some attempts overlap and are refused, for
            // example (1, 2) after (0, 1), so the result is ignored on purpose.
            fixture.model.addTile(layer, x, y + (x % 3 == 0 ? 1 : 0));
        }
    }
    // Above this limit the numbering refuses, so the layout has to stay within it for the test to
    // mean anything.
    ASSERT_LE(layer->tileCount, kMaxNumberableTiles);
    ASSERT_TRUE(numberTiles(*layer));
    std::map<int, int> seen;
    for (const TTile& tile : tiles(*layer)) {
        ++seen[tile.id];
        for (int slot = firstSlot(SlotRole::left); slot <= lastSlot(SlotRole::left); ++slot) {
            if (const TTile* left = tile.neighbour(slot)) {
                EXPECT_LT(left->id, tile.id);
            }
        }
    }
    // As many different ids as tiles, with lowest 1 and highest the tile count, leaves no room for
    // a repeat or a gap.
    EXPECT_EQ(static_cast<int>(seen.size()), layer->tileCount);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, layer->tileCount);
}

TEST(NumberTiles, RefusesALayerOfMoreThan127Tiles) {
    LayoutFixture fixture;
    TLayer* layer = fixture.model.layer(1);
    for (int i = 0; i < 128; ++i) {
        // Sixteen tiles to a row in eight rows, the last at (30, 14), make 128, one more than can
        // be numbered.
        ASSERT_NE(fixture.model.addTile(layer, (i % 16) * 2, (i / 16) * 2), nullptr);
    }
    const std::vector<int> before = idsInChainOrder(*layer);
    EXPECT_FALSE(numberTiles(*layer));
    // A refusal must leave the old ids alone and not stop halfway through.
    EXPECT_EQ(idsInChainOrder(*layer), before);
    // One tile less brings the layer to 127, the largest size that is still accepted.
    ASSERT_TRUE(fixture.model.removeTileAt(layer, 0, 0));
    EXPECT_TRUE(numberTiles(*layer));
}

} // namespace
} // namespace tilvard::layout
