/*
 * Checks what prepareForSave does with a layout: it either returns a caption that says why the
 * layout cannot be saved, or returns nothing and leaves the model ready for writing. The helpers
 * build lists of places, LayoutFixture turns them into a model, and the tests read the caption,
 * the clearing order or the tile ids back. The call changes the model it is given, and each case
 * builds its own fixture.
 */
#include "layout/ranges.h"
#include "layoutfile/captions.h"
#include "layoutfile/save_preparation.h"
#include "random/random.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

namespace tilvard::layoutfile {
namespace {

using testing::LayoutFixture;
using testing::Place;

// A row of `count` tiles side by side in the layer, starting at column 1.
std::vector<Place> row(int count, int y, int layer) {
    std::vector<Place> places;
    for (int i = 0; i < count; ++i) {
        places.push_back({1 + 2 * i, y, layer});
    }
    return places;
}

// count tiles in rows of 12 on layer 1.
std::vector<Place> block(int count) {
    std::vector<Place> places;
    for (int i = 0; i < count; ++i) {
        places.push_back({1 + 2 * (i % 12), 1 + 2 * (i / 12), 1});
    }
    return places;
}

TEST(SavePreparation, RefusesLayoutsThatCannotBeSaved) {
    struct Case {
        const char* what;
        std::vector<Place> tiles;
        std::string caption;
    };
    // 129 tiles are an odd number and could not be cleared in pairs either, so this case also
    // shows that the layer caption comes before kNoSolution.
    std::vector<Place> overfull = block(128);
    overfull.push_back({1, 1, 2});
    // 127 + 2 + 16 gives 145 tiles, while layer 1 stays at the 127 it may hold, so the caption
    // must come from the total.
    std::vector<Place> tooMany = block(127);
    tooMany.insert(tooMany.end(), {{1, 1, 2}, {5, 1, 2}});
    for (int i = 0; i < 16; ++i) {
        tooMany.push_back({1 + 2 * i, 30, 3});
    }
    const Case cases[] = {
        {"no tiles", {}, std::string(kBadTileCount)},
        {"one tile", {{1, 1, 1}}, std::string(kBadTileCount)},
        {"145 tiles", tooMany, std::string(kBadTileCount)},
        {"three tiles", row(3, 1, 1), std::string(kNoSolution)},
        {"a tile on a tile", {{1, 1, 1}, {1, 1, 2}}, std::string(kNoSolution)},
        {"128 tiles in one layer", overfull, tooManyTilesInLayer(1)},
    };
    for (const Case& c : cases) {
        LayoutFixture layout(c.tiles);
        EXPECT_EQ(prepareForSave(layout.model), c.caption) << c.what;
    }
    // The table above compares with the function's own result; this literal pins the wording
    // itself.
    EXPECT_EQ(tooManyTilesInLayer(1), "Vrstva 1 ma vice nez 127 kostek, soubor nelze zapsat");
}

TEST(SavePreparation, NumbersEveryLayerAndFindsAClearingOrder) {
    random::seedRandomWith(5);
    std::vector<Place> tiles = row(4, 1, 1);
    tiles.insert(tiles.end(), {{2, 1, 2}, {4, 1, 2}, {-9, 9, 7}, {-7, 9, 7}});
    LayoutFixture layout(tiles);
    layout.model.removeTileAt(layout.model.layer(1), 1, 1);
    layout.add({{1, 1, 1}}); // ids of layer 1 are now 2, 3, 4, 4
    EXPECT_EQ(prepareForSave(layout.model), std::nullopt);
    EXPECT_EQ(testing::clearingOrderViolations(layout.model), "");
    std::vector<int> ids;
    for (const layout::TTile& tile : layout::tiles(*layout.model.layer(1))) {
        ids.push_back(tile.id);
    }
    // The tile put back at column 1 is last in the list but leftmost in the row, so it gets 1: ids
    // follow the position, not the order of the list.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 1}));
}

} // namespace
} // namespace tilvard::layoutfile
