/*
 * Checks the layout model edit by edit on small hand-made layouts. A tile covers two by two
 * positions, and each edit has to keep several things in step: the chain of a layer, the links
 * between side, upper and lower neighbours, the list of free tiles and the counts. The expected
 * lists are in exact order, because chains keep the adding order and free lists the order in which
 * tiles became free. Many tests end by letting the support code look for broken invariants.
 */
#include "layout/model.h"
#include "layout/ranges.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

namespace tilvard::layout {
namespace {

using testing::chainOf;
using testing::freeListOf;
using testing::invariantViolations;
using testing::LayoutFixture;
using testing::Place;

TEST(CreateLayers, BuildsSevenEmptyLayersBottomUp) {
    Model model;
    model.createLayers();
    int number = 0;
    // Follows the walk from the bottom, so each layer's lower link must name the layer just
    // visited and the first one must have none.
    TLayer* previous = nullptr;
    for (TLayer& layer : layers(model)) {
        ++number;
        EXPECT_EQ(layer.number, number);
        EXPECT_EQ(layer.lower, previous);
        EXPECT_EQ(layer.tiles, nullptr);
        EXPECT_EQ(layer.freeList, nullptr);
        previous = &layer;
    }
    EXPECT_EQ(number, 7);
    EXPECT_EQ(model.currentLayer, model.firstLayer);
    EXPECT_EQ(model.totalTiles, 0);
}

TEST(AddTile, RefusesOverlapsWithinTheLayerOnly) {
    struct Case {
        int x, y, layer;
        bool accepted;
    };
    // Two tiles overlap when they are less than 2 apart in both directions. Against (5, 5), the
    // tile at (4, 4) is 1 apart both ways and refused, while (3, 6) is 2 apart in x and accepted.
    // The same position in layer 2 is no overlap.
    const Case cases[] = {
        {6, 6, 1, false}, {4, 5, 1, false}, {5, 4, 1, false}, {4, 4, 1, false},
        {7, 5, 1, true},  {3, 6, 1, true},  {5, 7, 1, true},  {5, 5, 2, true},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that an accepted tile cannot block the next one.
        LayoutFixture fixture({{5, 5, 1}});
        const TTile* added = fixture.model.addTile(fixture.model.layer(c.layer), c.x, c.y);
        EXPECT_EQ(added != nullptr, c.accepted) << c.x << "," << c.y << " in " << c.layer;
        EXPECT_EQ(fixture.model.totalTiles, c.accepted ? 2 : 1);
        EXPECT_EQ(invariantViolations(fixture.model), "");
    }
}

TEST(AddTile, LinksSideNeighboursInTheirSlots) {
    LayoutFixture fixture({{5, 5, 1}, {7, 5, 1}});
    TTile* first = fixture.tileAt({5, 5, 1});
    TTile* right = fixture.tileAt({7, 5, 1});
    // A link has to exist from both ends, since either tile may be asked or removed first.
    EXPECT_EQ(first->neighbour(firstSlot(SlotRole::right)), right);
    EXPECT_EQ(right->neighbour(firstSlot(SlotRole::left)), first);

    // The first slot of a side holds the neighbour a row up or level, the last one a row down.
    LayoutFixture twoLeft({{5, 5, 1}, {3, 4, 1}, {3, 6, 1}});
    EXPECT_EQ(twoLeft.tileAt({5, 5, 1})->neighbour(firstSlot(SlotRole::left)),
              twoLeft.tileAt({3, 4, 1}));
    EXPECT_EQ(twoLeft.tileAt({5, 5, 1})->neighbour(lastSlot(SlotRole::left)),
              twoLeft.tileAt({3, 6, 1}));

    // At an offset of (2, 2) the tiles meet only at a corner, which does not make them neighbours
    // in any slot.
    LayoutFixture farApart({{5, 5, 1}, {7, 7, 1}});
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(farApart.tileAt({5, 5, 1})->neighbour(slot), nullptr);
    }
}

TEST(AddTile, LinksTilesAboveAndBelowAndDropsTheCoveredOne) {
    LayoutFixture fixture({{6, 6, 1}, {5, 5, 2}});
    TTile* lower = fixture.tileAt({6, 6, 1});
    TTile* upper = fixture.tileAt({5, 5, 2});
    // Offset (+1, +1) takes a role's last slot, (-1, -1) its first.
    EXPECT_EQ(upper->neighbour(lastSlot(SlotRole::below)), lower);
    EXPECT_EQ(lower->neighbour(firstSlot(SlotRole::above)), upper);
    // A covered tile is not free even with both sides open, so adding the upper tile has to take
    // the lower one off its list.
    EXPECT_TRUE(freeListOf(*fixture.model.layer(1)).empty());
    EXPECT_EQ(freeListOf(*fixture.model.layer(2)), (std::vector<Place>{{5, 5, 2}}));

    // Added the other way round, the lower tile finds the upper one through the layer above.
    LayoutFixture reversed({{5, 5, 2}, {6, 6, 1}});
    EXPECT_EQ(reversed.tileAt({6, 6, 1})->neighbour(firstSlot(SlotRole::above)),
              reversed.tileAt({5, 5, 2}));
    EXPECT_TRUE(freeListOf(*reversed.model.layer(1)).empty());
}

// The id is the layer's tile count after adding. With three tiles, removing one leaves two, so the
// next gets 3 again, the id that (5, 1) already has. Ids are therefore no unique key until the
// layer is renumbered.
TEST(AddTile, GivesTheNewCountAsIdEvenWhenRepeated) {
    LayoutFixture fixture({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}});
    EXPECT_EQ(fixture.tileAt({3, 1, 1})->id, 2);
    ASSERT_TRUE(fixture.model.removeTileAt(fixture.model.layer(1), 3, 1));
    const TTile* added = fixture.model.addTile(fixture.model.layer(1), 9, 9);
    EXPECT_EQ(added->id, 3);
    EXPECT_EQ(fixture.tileAt({5, 1, 1})->id, 3);
}

TEST(AddTile, RefusesPositionsOutsideTheSignedByteRange) {
    LayoutFixture fixture;
    TLayer* layer = fixture.model.layer(1);
    // Takes the lowest x and the highest y at once; the two calls below each go one step too far.
    EXPECT_NE(fixture.model.addTile(layer, -128, 127), nullptr);
    EXPECT_EQ(fixture.model.addTile(layer, 128, 1), nullptr);
    EXPECT_EQ(fixture.model.addTile(layer, 1, -129), nullptr);
    EXPECT_EQ(fixture.model.totalTiles, 1);
}

TEST(AddTile, RefusesTheTwoHundredFiftySixthTile) {
    LayoutFixture fixture;
    int added = 0;
    for (int layer = 1; layer <= 2; ++layer) {
        // A row holds 120 tiles, so all 255 fit into layer 1 as two full rows and 15 tiles of a
        // third.
        for (int y = -120; y < 120 && added < 255; y += 2) {
            for (int x = -120; x < 120 && added < 255; x += 2) {
                ASSERT_NE(fixture.model.addTile(fixture.model.layer(layer), x, y), nullptr);
                ++added;
            }
        }
    }
    EXPECT_EQ(fixture.model.totalTiles, 255);
    // The spot in layer 3 is empty and in range, so only the total can be the reason for the
    // refusal.
    EXPECT_EQ(fixture.model.addTile(fixture.model.layer(3), 0, 0), nullptr);
    EXPECT_EQ(fixture.model.totalTiles, 255);
    EXPECT_EQ(invariantViolations(fixture.model), "");
}

TEST(FreeList, KeepsTheOrderInWhichTilesBecameFree) {
    LayoutFixture row({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}});
    // The tile at 3 was free until 5 was added on its right and then left the list. When 5 goes,
    // it returns at the end, not at its old place.
    EXPECT_EQ(freeListOf(*row.model.layer(1)), (std::vector<Place>{{1, 1, 1}, {5, 1, 1}}));
    ASSERT_TRUE(row.model.removeTileAt(row.model.layer(1), 5, 1));
    EXPECT_EQ(freeListOf(*row.model.layer(1)), (std::vector<Place>{{1, 1, 1}, {3, 1, 1}}));
}

TEST(IsFree, FollowsSidesAndCover) {
    LayoutFixture leftOnly({{1, 1, 1}, {3, 1, 1}});
    EXPECT_TRUE(isFree(*leftOnly.tileAt({3, 1, 1})));
    LayoutFixture bothSides({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}});
    EXPECT_FALSE(isFree(*bothSides.tileAt({3, 1, 1})));
    // One open side is enough, but a tile above blocks even when, as here, it covers only a
    // quarter of the tile.
    LayoutFixture covered({{3, 1, 1}, {4, 2, 2}});
    EXPECT_FALSE(isFree(*covered.tileAt({3, 1, 1})));
}

TEST(RemoveTileAt, NeedsTheExactPosition) {
    LayoutFixture fixture({{5, 5, 1}});
    // The position (6, 5) lies on the tile, but a tile is found only by the position it was added
    // at.
    EXPECT_FALSE(fixture.model.removeTileAt(fixture.model.layer(1), 6, 5));
    EXPECT_EQ(fixture.model.totalTiles, 1);
    EXPECT_TRUE(fixture.model.removeTileAt(fixture.model.layer(1), 5, 5));
    EXPECT_EQ(fixture.model.totalTiles, 0);
    EXPECT_EQ(fixture.model.layer(1)->freeList, nullptr);
}

TEST(RemoveTileAt, FreesWhatOnlyTheRemovedTileBlocked) {
    // The middle tile is blocked twice, from above and from both sides. Taking the cover away is
    // not enough; only when the left tile goes too does it join the end of the free list, behind
    // (5, 1).
    LayoutFixture fixture({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {3, 1, 2}});
    ASSERT_TRUE(fixture.model.removeTileAt(fixture.model.layer(2), 3, 1));
    EXPECT_EQ(freeListOf(*fixture.model.layer(1)), (std::vector<Place>{{1, 1, 1}, {5, 1, 1}}));
    ASSERT_TRUE(fixture.model.removeTileAt(fixture.model.layer(1), 1, 1));
    EXPECT_EQ(freeListOf(*fixture.model.layer(1)), (std::vector<Place>{{5, 1, 1}, {3, 1, 1}}));
    EXPECT_EQ(invariantViolations(fixture.model), "");
}

TEST(SwapLayers, MovesTheContentsAndRelinksThemToTheLayerAbove) {
    LayoutFixture fixture({{1, 1, 1}, {5, 1, 1}, {1, 1, 3}});
    fixture.model.swapLayers(fixture.model.layer(1), fixture.model.layer(2));
    EXPECT_TRUE(chainOf(*fixture.model.layer(1)).empty());
    EXPECT_EQ(fixture.model.layer(1)->freeList, nullptr);
    // The tiles arrive in the same chain order and carry the new layer number.
    EXPECT_EQ(chainOf(*fixture.model.layer(2)), (std::vector<Place>{{1, 1, 2}, {5, 1, 2}}));
    EXPECT_EQ(fixture.tileAt({1, 1, 2})->neighbour(firstSlot(SlotRole::above)),
              fixture.tileAt({1, 1, 3}));
    // After the swap (1, 1) lies directly under the tile in layer 3 and is no longer free,
    // although nothing covered it before.
    EXPECT_EQ(freeListOf(*fixture.model.layer(2)), (std::vector<Place>{{5, 1, 2}}));
    EXPECT_EQ(invariantViolations(fixture.model), "");
}

TEST(ShiftLayer, MovesEveryTileAndRenumbersInChainOrder) {
    LayoutFixture fixture({{5, 1, 1}, {1, 1, 1}, {3, 1, 1}});
    // Leaves the ids 1 and 3 in the chain, a gap that the shift closes.
    ASSERT_TRUE(fixture.model.removeTileAt(fixture.model.layer(1), 1, 1));
    ASSERT_TRUE(fixture.model.shiftLayer(fixture.model.layer(1), -6, 2));
    EXPECT_EQ(chainOf(*fixture.model.layer(1)), (std::vector<Place>{{-1, 3, 1}, {-3, 3, 1}}));
    // The ids follow the chain and not the position: the tile further right was added first and
    // stays number 1.
    EXPECT_EQ(fixture.tileAt({-1, 3, 1})->id, 1);
    EXPECT_EQ(fixture.tileAt({-3, 3, 1})->id, 2);
    EXPECT_EQ(invariantViolations(fixture.model), "");
}

TEST(ShiftLayer, RefusesAsAWholeWhenATileWouldLeaveTheRange) {
    LayoutFixture fixture({{1, 1, 1}, {120, 1, 1}});
    // The second tile would land on 120 + 8 = 128. The first could move, but it stays put too, so
    // a refused shift leaves the layer as it was.
    EXPECT_FALSE(fixture.model.shiftLayer(fixture.model.layer(1), 8, 0));
    EXPECT_EQ(chainOf(*fixture.model.layer(1)), (std::vector<Place>{{1, 1, 1}, {120, 1, 1}}));
    EXPECT_FALSE(fixture.model.shiftLayer(fixture.model.layer(1), 0, -130));
    // Ends exactly on both limits, with x at 120 + 7 = 127 and y at 1 - 129 = -128.
    EXPECT_TRUE(fixture.model.shiftLayer(fixture.model.layer(1), 7, -129));
    EXPECT_EQ(chainOf(*fixture.model.layer(1)), (std::vector<Place>{{8, -128, 1}, {127, -128, 1}}));
}

TEST(ClearAllLayers, EmptiesEveryLayer) {
    LayoutFixture fixture({{1, 1, 1}, {1, 1, 2}, {3, 3, 7}});
    fixture.model.clearAllLayers();
    EXPECT_EQ(fixture.model.totalTiles, 0);
    for (const TLayer& layer : layers(fixture.model)) {
        EXPECT_EQ(layer.tiles, nullptr);
        EXPECT_EQ(layer.freeList, nullptr);
        EXPECT_EQ(layer.tileCount, 0);
    }
    // Clearing removes the tiles but keeps the layers, so the model can be filled again at once.
    EXPECT_NE(fixture.model.addTile(fixture.model.layer(1), 1, 1), nullptr);
}

TEST(DetachTiles, AppendsUncoveredTilesInTheOrderOfTheTakenChain) {
    // Two lower tiles, each covered by one upper tile; detaching the upper layer frees them in
    // the order of the upper chain.
    LayoutFixture fixture({{1, 1, 1}, {5, 1, 1}, {5, 1, 2}, {1, 1, 2}});
    // The detached chain now belongs to the caller. The model no longer counts these tiles and
    // will not delete them.
    TTile* chain = fixture.model.detachTiles(fixture.model.layer(2));
    EXPECT_EQ(freeListOf(*fixture.model.layer(1)), (std::vector<Place>{{5, 1, 1}, {1, 1, 1}}));
    EXPECT_EQ(fixture.model.totalTiles, 2);
    while (chain != nullptr) {
        // The next pointer is read before the delete, because it lives in the tile that is about
        // to go.
        TTile* next = chain->next;
        delete chain;
        chain = next;
    }
    EXPECT_EQ(invariantViolations(fixture.model), "");
}

} // namespace
} // namespace tilvard::layout
