#include "layout/ranges.h"
#include "layout/slots.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <vector>

// The model's vocabulary: which part each neighbour slot plays, and the range views' orders.
namespace tilvard::layout {
namespace {

using testing::LayoutFixture;
using testing::Place;
using testing::placeOf;

// The slot numbers are part of the model's contract (the free rule, the solver's index and
// the numbering read them), so they are spelled out here once.
TEST(SlotRoles, MapEverySlotToItsPartInTheFreeRule) {
    const SlotRole roleOfSlot[kSlotCount] = {
        SlotRole::left,  SlotRole::left,  SlotRole::right, SlotRole::right,
        SlotRole::below, SlotRole::below, SlotRole::below, SlotRole::below,
        SlotRole::above, SlotRole::above, SlotRole::above, SlotRole::above,
    };
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(slotRole(slot), roleOfSlot[slot - 1]) << "slot " << slot;
        EXPECT_EQ(isSideSlot(slot), slot <= 4) << "slot " << slot;
    }
    struct Span {
        SlotRole role;
        int first, last;
    };
    for (const Span& span : {Span{SlotRole::left, 1, 2}, Span{SlotRole::right, 3, 4},
                             Span{SlotRole::below, 5, 8}, Span{SlotRole::above, 9, 12}}) {
        EXPECT_EQ(firstSlot(span.role), span.first);
        EXPECT_EQ(lastSlot(span.role), span.last);
    }
}

std::vector<int> numbers(const detail::ChainRange<LayerIterator>& range) {
    std::vector<int> seen;
    for (const TLayer& layer : range) {
        seen.push_back(layer.number);
    }
    return seen;
}

TEST(Ranges, WalkTheLayersBottomUp) {
    LayoutFixture fixture;
    EXPECT_EQ(numbers(layers(fixture.model)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(numbers(layersFrom(fixture.model.layer(5))), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(layersFrom(nullptr).empty());
    const Model none;
    EXPECT_TRUE(layers(none).empty());
}

// Tiles in insertion order, free tiles in the order they last became free: covering a tile
// and uncovering it again moves it to the end of the free list.
TEST(Ranges, WalkTilesAndFreeListsInTheirOrders) {
    LayoutFixture fixture({{9, 1, 1}, {1, 1, 1}, {5, 1, 1}});
    TLayer& layer = *fixture.model.layer(1);
    EXPECT_TRUE(freeTiles(*fixture.model.layer(2)).empty());
    ASSERT_NE(fixture.model.addTile(fixture.model.layer(2), 1, 1), nullptr);
    ASSERT_TRUE(fixture.model.removeTileAt(fixture.model.layer(2), 1, 1));

    std::vector<Place> chain;
    for (const TTile& tile : tiles(layer)) {
        chain.push_back(placeOf(tile));
    }
    EXPECT_EQ(chain, (std::vector<Place>{{9, 1, 1}, {1, 1, 1}, {5, 1, 1}}));

    std::vector<Place> free;
    std::vector<const TTile*> entries;
    for (const TTile& tile : freeTiles(layer)) {
        free.push_back(placeOf(tile));
    }
    for (const TFreeEntry& entry : freeEntries(layer)) {
        entries.push_back(entry.tile);
    }
    EXPECT_EQ(free, (std::vector<Place>{{9, 1, 1}, {5, 1, 1}, {1, 1, 1}}));
    EXPECT_EQ(entries,
              (std::vector<const TTile*>{fixture.tileAt({9, 1, 1}), fixture.tileAt({5, 1, 1}),
                                         fixture.tileAt({1, 1, 1})}));
}

TEST(Ranges, WalkADetachedChainInItsOrder) {
    LayoutFixture fixture({{5, 1, 2}, {1, 1, 2}});
    TTile* const detached = fixture.model.detachTiles(fixture.model.layer(2));
    std::vector<Place> seen;
    for (const TTile& tile : chain(detached)) {
        seen.push_back({tile.x, tile.y, 0});
    }
    EXPECT_EQ(seen, (std::vector<Place>{{5, 1, 0}, {1, 1, 0}}));
    for (TTile* tile = detached; tile != nullptr;) {
        TTile* const next = tile->next;
        delete tile;
        tile = next;
    }
}

} // namespace
} // namespace tilvard::layout
