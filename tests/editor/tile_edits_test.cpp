/*
 * Checks the editor's layout operations on plain tile lists, where a tile reads layer, x, y and
 * covers two by two cells from that position. An edit takes a whole layout and gives back either a
 * complete new layout with the tiles it placed, or a refusal with its rule and position. Many
 * cases share the row kRow, so changing it changes their expected values. Further tests turn a
 * clip into text and a list into a model, and back.
 */
#include "editor/edit_rules.h"
#include "editor/symmetric_drawing.h"
#include "editor/tile_clipboard.h"
#include "editor/tile_edits.h"
#include "editor/tile_list.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tilvard::editor {
namespace {

std::string describe(const TileList& tiles) {
    std::string text;
    for (const TileAt& tile : tiles) {
        text += "{" + std::to_string(tile.layer) + "," + std::to_string(tile.x) + "," +
                std::to_string(tile.y) + "}";
    }
    return text;
}

// A row of four on layer 1 with a tile on layer 2 over the first two.
const TileList kRow = {{1, 1, 1}, {1, 3, 1}, {1, 5, 1}, {1, 7, 1}, {2, 2, 1}};

TEST(TileEdits, SelectionTakesTheTilesWhollyInsideTheRectangle) {
    struct Case {
        const char* what;
        CellRect cells;
        // Zero hands the choice of layers to the list below; any other value here picks one layer
        // and comes with an empty list.
        int layer;
        std::vector<int> layers;
        TileList expected;
    };
    // Both corner cells belong to the rectangle: 3 to 6 holds the tiles at 3 and 5, which cover
    // 3-4 and 5-6, while 3 to 5 cuts the second one.
    const Case cases[] = {
        {"two whole tiles of layer 1", {3, 1, 6, 2}, 1, {}, {{1, 3, 1}, {1, 5, 1}}},
        {"a tile cut by the edge is left out", {3, 1, 5, 2}, 1, {}, {{1, 3, 1}}},
        {"only the layer asked for", {1, 1, 4, 2}, 2, {}, {{2, 2, 1}}},
        {"every listed layer", {1, 1, 4, 2}, 0, {1, 2}, {{1, 1, 1}, {1, 3, 1}, {2, 2, 1}}},
        {"a hidden layer is not listed", {1, 1, 4, 2}, 0, {2}, {{2, 2, 1}}},
        {"nothing inside", {10, 10, 20, 20}, 0, {1, 2}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectInRect(kRow, c.cells, c.layer, c.layers), c.expected) << c.what;
    }
}

TEST(TileEdits, MoveMirrorPasteAndDeleteGiveTheNewLayoutInOrder) {
    struct Case {
        const char* what;
        EditResult result;
        TileList tiles;
        TileList placed;
    };
    const TileList pair = {{1, 5, 1}, {1, 7, 1}};
    // Mirroring replaces a coordinate by the selection's smallest plus largest, minus itself.
    // Selected x of 1, 2 and 3 give 4 - x, so 1 and 3 swap and 2 stays; y of 1, 3 and 6 give 7 -
    // y, so 6, 4 and 1. Pasting lifts the layers together: clip layers 1 and 2 on base layer 3
    // become 3 and 4.
    const Case cases[] = {
        {"move keeps each tile's place in the order",
         moveTiles(kRow, pair, 4, 3),
         {{1, 1, 1}, {1, 3, 1}, {1, 9, 4}, {1, 11, 4}, {2, 2, 1}},
         {{1, 9, 4}, {1, 11, 4}}},
        {"move across layers, each in its own",
         moveTiles(kRow, {{1, 7, 1}, {2, 2, 1}}, 0, -6),
         {{1, 1, 1}, {1, 3, 1}, {1, 5, 1}, {1, 7, -5}, {2, 2, -5}},
         {{1, 7, -5}, {2, 2, -5}}},
        {"mirror left-right about the selection's own centre, over its layers",
         mirrorTiles(kRow, {{1, 1, 1}, {1, 3, 1}, {2, 2, 1}}, MirrorAxis::leftRight),
         {{1, 3, 1}, {1, 1, 1}, {1, 5, 1}, {1, 7, 1}, {2, 2, 1}},
         {{1, 3, 1}, {1, 1, 1}, {2, 2, 1}}},
        {"mirror left-right of an uneven pair",
         mirrorTiles({{1, 4, 1}, {1, 9, 4}, {2, 5, 2}}, {{1, 4, 1}, {2, 5, 2}},
                     MirrorAxis::leftRight),
         {{1, 5, 1}, {1, 9, 4}, {2, 4, 2}},
         {{1, 5, 1}, {2, 4, 2}}},
        {"mirror top-bottom of a column",
         mirrorTiles({{1, 1, 1}, {1, 1, 3}, {1, 1, 6}}, {{1, 1, 1}, {1, 1, 3}, {1, 1, 6}},
                     MirrorAxis::topBottom),
         {{1, 1, 6}, {1, 1, 4}, {1, 1, 1}},
         {{1, 1, 6}, {1, 1, 4}, {1, 1, 1}}},
        {"paste appends, its lowest layer on the base layer",
         pasteTiles(kRow, {{1, 0, 0}, {2, 1, 0}}, 10, 5, 3),
         {{1, 1, 1}, {1, 3, 1}, {1, 5, 1}, {1, 7, 1}, {2, 2, 1}, {3, 10, 5}, {4, 11, 5}},
         {{3, 10, 5}, {4, 11, 5}}},
        {"delete keeps the rest in order",
         deleteTiles(kRow, {{1, 3, 1}, {2, 2, 1}}),
         {{1, 1, 1}, {1, 5, 1}, {1, 7, 1}},
         {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.result.done()) << c.what << ": " << refusalText(*c.result.refusal);
        EXPECT_EQ(c.result.tiles, c.tiles) << c.what << ": " << describe(c.result.tiles);
        EXPECT_EQ(c.result.placed, c.placed) << c.what << ": " << describe(c.result.placed);
    }
}

TEST(TileEdits, EveryRefusalNamesItsRuleAndTheTile) {
    // Two layers of 72 tiles, set two cells apart so that none overlap. The total is at its limit
    // while each layer stays below 127, so one pasted tile breaks just the total rule.
    TileList full;
    for (int i = 0; i < 144; ++i) {
        full.push_back({1 + i / 72, -128 + 2 * (i % 72 % 12), -128 + 2 * (i % 72 / 12)});
    }
    TileList crowded; // 127 tiles on layer 3
    // Sixteen to a row, far from the paste at 100,100. One more tile makes the total 128, within
    // 144, so the layer rule is the one that answers.
    for (int i = 0; i < 127; ++i) {
        crowded.push_back({3, -128 + 2 * (i % 16), -128 + 2 * (i / 16)});
    }
    struct Case {
        const char* what;
        EditResult result;
        // The position part changes meaning with the rule: for the count rules x holds the count
        // that would result, such as 145 or 128, and for the top layer rule the layer is the one
        // out of reach, 6 + 2 = 8.
        Refusal refusal;
        const char* text;
    };
    // A tile may start at 127 but not at 128, which 7 + 121 reaches. The shift of 2000000000 is
    // reported as 257, a bounded value rather than the plain sum. In the mirror case 12 - 8 = 4
    // puts a tile at 4,3, overlapping the unselected one at 5,3.
    const Case cases[] = {
        {"a moved tile onto another",
         moveTiles(kRow, {{1, 7, 1}}, -1, 0),
         {EditRule::overlap, {1, 6, 1}},
         "kostka ve vrstve 1 na 6,1 by se prekryvala s jinou kostkou"},
        {"past the last position",
         moveTiles(kRow, {{1, 7, 1}}, 121, 0),
         {EditRule::outsidePositions, {1, 128, 1}},
         "kostka ve vrstve 1 na 128,1 by lezela mimo pozice -128 az 127"},
        {"past the first position",
         moveTiles(kRow, {{1, 1, 1}}, 0, -130),
         {EditRule::outsidePositions, {1, 1, -129}},
         "kostka ve vrstve 1 na 1,-129 by lezela mimo pozice -128 az 127"},
        {"a move far beyond every position",
         moveTiles(kRow, {{1, 1, 1}}, 2000000000, 0),
         {EditRule::outsidePositions, {1, 257, 1}},
         "kostka ve vrstve 1 na 257,1 by lezela mimo pozice -128 az 127"},
        {"a mirror onto a tile left alone",
         mirrorTiles({{1, 4, 1}, {1, 5, 3}, {1, 8, 3}}, {{1, 4, 1}, {1, 8, 3}},
                     MirrorAxis::leftRight),
         {EditRule::overlap, {1, 4, 3}},
         "kostka ve vrstve 1 na 4,3 by se prekryvala s jinou kostkou"},
        {"more than 144 tiles",
         pasteTiles(full, {{1, 0, 0}}, 100, 100, 1),
         {EditRule::tooManyTiles, {0, 145, 0}},
         "rozlozeni by melo 145 kostek, nejvyse lze 144"},
        {"more than 127 in a layer",
         pasteTiles(crowded, {{1, 0, 0}}, 100, 100, 3),
         {EditRule::layerTooFull, {3, 128, 0}},
         "vrstva 3 by mela 128 kostek, nejvyse lze 127"},
        {"pasted layers above the top",
         pasteTiles(kRow, {{1, 0, 0}, {3, 0, 0}}, 20, 20, 6),
         {EditRule::pastTopLayer, {8, 20, 20}},
         "vkladane vrstvy by sahaly nad vrstvu 7"},
        {"a paste onto a tile",
         pasteTiles(kRow, {{1, 0, 0}}, 2, 2, 1),
         {EditRule::overlap, {1, 2, 2}},
         "kostka ve vrstve 1 na 2,2 by se prekryvala s jinou kostkou"},
        {"nothing to move",
         moveTiles(kRow, {}, 1, 0),
         {EditRule::nothingSelected, {}},
         "neni vybrana zadna kostka"},
        {"a selection that is not in the layout",
         mirrorTiles(kRow, {{4, 1, 1}}, MirrorAxis::leftRight),
         {EditRule::nothingSelected, {}},
         "neni vybrana zadna kostka"},
        {"an empty clip",
         pasteTiles(kRow, {}, 1, 1, 1),
         {EditRule::clipboardEmpty, {}},
         "schranka neobsahuje kostky"},
    };
    for (const Case& c : cases) {
        // Must end the test on failure, because the next lines dereference the refusal.
        ASSERT_FALSE(c.result.done()) << c.what;
        EXPECT_EQ(*c.result.refusal, c.refusal) << c.what << ": " << refusalText(*c.result.refusal);
        EXPECT_EQ(refusalText(*c.result.refusal), c.text) << c.what;
        EXPECT_TRUE(c.result.tiles.empty()) << c.what;
    }
}

TEST(TileEdits, CountRulesRefuseOnlyWhatGrowsPastThem) {
    TileList over; // 150 tiles, as clicks can leave: a move and a mirror still work
    for (int i = 0; i < 150; ++i) {
        over.push_back({1 + i / 100, -128 + 2 * (i % 100 % 10), -128 + 2 * (i % 100 / 10)});
    }
    // over[9] ends its row of ten at x -110, so a shift of 2 lands on free cells; over[0] and
    // over[1] just trade places. Both keep the count at 150, while the paste would make 151.
    EXPECT_TRUE(moveTiles(over, {over[9]}, 2, 0).done());
    EXPECT_TRUE(mirrorTiles(over, {over[0], over[1]}, MirrorAxis::leftRight).done());
    const EditResult paste = pasteTiles(over, {{1, 0, 0}}, 100, 100, 1);
    ASSERT_FALSE(paste.done());
    EXPECT_EQ(paste.refusal->rule, EditRule::tooManyTiles);
}

TEST(TileEdits, FillLeavesOutAndCountsWhatWouldOverlap) {
    struct Case {
        const char* what;
        int fromX, fromY, toX, toY;
        TileList placed;
        int leftOut;
    };
    // Places go two cells apart from the start towards the end, along x first: 1 to 6 gives 1, 3,
    // 5 and 12 back to 9 gives 12, 10. At the edge 129 is tried and counted as left out, so a
    // place outside the positions does not refuse the fill.
    const Case cases[] = {
        {"a row to the right", 1, 5, 6, 5, {{1, 1, 5}, {1, 3, 5}, {1, 5, 5}}, 0},
        {"a block to the upper left, odd spans",
         12,
         8,
         9,
         5,
         {{1, 12, 8}, {1, 10, 8}, {1, 12, 6}, {1, 10, 6}},
         0},
        {"over the row: its places left out", 1, 1, 8, 2, {}, 4},
        {"partly over the row", 7, 0, 10, 2, {{1, 9, 0}, {1, 9, 2}}, 2},
        {"at the edge of the positions", 125, 1, 129, 1, {{1, 125, 1}, {1, 127, 1}}, 1},
        {"one cell: one tile", 20, 20, 20, 20, {{1, 20, 20}}, 0},
    };
    for (const Case& c : cases) {
        const EditResult result = fillRect(kRow, 1, c.fromX, c.fromY, c.toX, c.toY);
        ASSERT_TRUE(result.done()) << c.what << ": " << refusalText(*result.refusal);
        EXPECT_EQ(result.placed, c.placed) << c.what << ": " << describe(result.placed);
        EXPECT_EQ(result.leftOut, c.leftOut) << c.what;
        TileList expected = kRow;
        expected.insert(expected.end(), c.placed.begin(), c.placed.end());
        EXPECT_EQ(result.tiles, expected) << c.what;
    }
    // A fill past the count limit is refused whole, also one far too large to list.
    const EditResult huge = fillRect(kRow, 2, -128, -128, 127, 127);
    // The places lie at even coordinates, -128 to 126 on both axes, so 2,0 and 2,2 both overlap
    // the tile at 2,1.
    ASSERT_FALSE(huge.done());
    EXPECT_EQ(huge.refusal->rule, EditRule::tooManyTiles);
    // 128 x 128 places, two of them over the layer's tile at 2,1, after the layout's 5 tiles.
    EXPECT_EQ(huge.refusal->where.x, 5 + 128 * 128 - 2);
}

TEST(SymmetricDrawing, ImagesAcrossTheAxesAndTheirRefusal) {
    // An axis is given as the sum of a position and its image: x 3 with sum 20 maps to 17, y 2
    // with sum 10 to 8.
    const SymmetryAxes both{Symmetry::both, 20, 10};
    EXPECT_EQ(imagesOf({1, 3, 2}, both), (TileList{{1, 3, 2}, {1, 17, 2}, {1, 3, 8}, {1, 17, 8}}));
    // A tile on the vertical axis is its own image there.
    EXPECT_EQ(imagesOf({1, 10, 2}, both), (TileList{{1, 10, 2}, {1, 10, 8}}));
    EXPECT_EQ(imagesOf({1, 3, 2}, {Symmetry::horizontal, 20, 10}),
              (TileList{{1, 3, 2}, {1, 3, 8}}));
    EXPECT_EQ(imagesOf({1, 3, 2}, {Symmetry::off, 20, 10}), (TileList{{1, 3, 2}}));

    const EditResult added = symmetricAdd(kRow, both, 1, 3, 4);
    ASSERT_TRUE(added.done());
    EXPECT_EQ(added.placed, (TileList{{1, 3, 4}, {1, 17, 4}, {1, 3, 6}, {1, 17, 6}}));
    struct Case {
        const char* what;
        SymmetryAxes axes;
        int x, y;
        Refusal refusal;
    };
    // The images land at 12 - 9 = 3, 21 - 10 = 11 and 200 - 60 = 140. The first meets the row's
    // tile at 3,1, the second overlaps the new tile covering 10 and 11, the third is past 127.
    const Case refused[] = {
        {"an image onto a tile", {Symmetry::vertical, 12, 0}, 9, 2, {EditRule::overlap, {1, 3, 2}}},
        {"an image onto the tile itself",
         {Symmetry::vertical, 21, 0},
         10,
         5,
         {EditRule::overlap, {1, 11, 5}}},
        {"an image past the positions",
         {Symmetry::horizontal, 0, 200},
         20,
         60,
         {EditRule::outsidePositions, {1, 20, 140}}},
    };
    for (const Case& c : refused) {
        const EditResult result = symmetricAdd(kRow, c.axes, 1, c.x, c.y);
        ASSERT_FALSE(result.done()) << c.what;
        EXPECT_EQ(*result.refusal, c.refusal) << c.what << ": " << refusalText(*result.refusal);
    }
    // Removal takes the images a tile lies exactly on, and needs the tile itself.
    const TileList drawn = added.tiles;
    EXPECT_EQ(symmetricRemove(drawn, both, 1, 17, 6).tiles, kRow);
    EXPECT_EQ(symmetricRemove(drawn, {Symmetry::vertical, 20, 10}, 1, 3, 4).tiles,
              (TileList{kRow[0], kRow[1], kRow[2], kRow[3], kRow[4], {1, 3, 6}, {1, 17, 6}}));
    // Cell 4,4 is covered by the tile at 3,4, but removal goes by a tile's own position, so this
    // is refused.
    EXPECT_FALSE(symmetricRemove(drawn, both, 1, 4, 4).done());
}

TEST(SymmetricDrawing, AxesAtTheLayoutsCentreOrTheViews) {
    const SymmetryAxes axes = axesAtCentre(Symmetry::both, kRow, {1, 1, 30, 17});
    EXPECT_EQ(axes.sumX, 1 + 7);
    EXPECT_EQ(axes.sumY, 1 + 1);
    // Mirrored about its centre, the layout maps onto itself.
    for (const TileAt& tile : TileList{{1, 1, 1}, {1, 3, 1}, {1, 5, 1}, {1, 7, 1}}) {
        // With sumY 2 a tile on row 1 is its own image there, so the last image is the left-right
        // one: 1 goes to 7, 3 to 5.
        EXPECT_TRUE(contains(kRow, imagesOf(tile, axes).back())) << describe({tile});
    }
    // Without tiles the view decides. A tile is two cells wide, so in a view of 1 to 30 its last
    // position is 29 and sumX is 1 + 29 = 30; likewise sumY is 1 + 16.
    const SymmetryAxes empty = axesAtCentre(Symmetry::vertical, {}, {1, 1, 30, 17});
    EXPECT_EQ(imagesOf({1, 1, 1}, empty), (TileList{{1, 1, 1}, {1, 29, 1}}));
    EXPECT_EQ(empty.sumY, 17);
}

TEST(TileClipboard, EncodesAndReadsBackAClip) {
    const TileList clip = {{1, 0, 0}, {1, 2, 0}, {2, 1, 1}};
    EXPECT_EQ(encodeClip(clip), "tilvard-kostky 1\n1 0 0\n1 2 0\n2 1 1\n");
    EXPECT_EQ(decodeClip(encodeClip(clip)), clip);
    // Reading accepts CRLF and a missing last line end, and shifts the clip so that its lowest
    // layer becomes 1 and its smallest x and y become 0: 7,4 less 5,3 is 2,1.
    EXPECT_EQ(decodeClip("tilvard-kostky 1\r\n2 5 3\r\n3 7 4"), (TileList{{1, 0, 0}, {2, 2, 1}}));
    ui::Clipboard clipboard;
    EXPECT_EQ(readClip(clipboard), std::nullopt);
    clipboard.write(clipboardContentOf(clip));
    EXPECT_EQ(readClip(clipboard), clip);
    clipboard.write({"text/plain", "", "ahoj"});
    EXPECT_EQ(readClip(clipboard), std::nullopt);
}

TEST(TileClipboard, RefusesEverythingButItsOwnForm) {
    std::string tooMany = "tilvard-kostky 1\n";
    for (int i = 0; i < 145; ++i) {
        tooMany +=
            "1 " + std::to_string(2 * (i % 100)) + " " + std::to_string(2 * (i / 100)) + "\n";
    }
    const char* const bad[] = {
        "",
        "tilvard-kostky 2\n1 0 0\n",
        "tilvard-kostky 1\n",
        "tilvard-kostky 1\n8 0 0\n",
        "tilvard-kostky 1\n0 0 0\n",
        "tilvard-kostky 1\n1 -1 0\n",
        "tilvard-kostky 1\n1 256 0\n",
        "tilvard-kostky 1\n1 0\n",
        "tilvard-kostky 1\n1 0 0 0\n",
        "tilvard-kostky 1\n1  0 0\n",
        "tilvard-kostky 1\n1 0 0\n\n1 2 0\n",
        "tilvard-kostky 1\n1 0 x\n",
        "tilvard-kostky 1\n1 0 99999999999999999999\n",
        " tilvard-kostky 1\n1 0 0\n",
    };
    for (const char* text : bad) {
        EXPECT_EQ(decodeClip(text), std::nullopt) << text;
    }
    EXPECT_EQ(decodeClip(tooMany), std::nullopt);
    // Cuts the line of tile 145, leaving an allowed 144. The x and y values are even, so a 1
    // followed by a space matches just the layer at the start of a line.
    tooMany.resize(tooMany.rfind("1 ", tooMany.size() - 2));
    EXPECT_EQ(decodeClip(tooMany)->size(), 144u);
}

TEST(TileList, BuildingGivesTheModelThatAddingTheTilesGives) {
    testing::LayoutFixture built;
    buildTiles(built.model, {{2, 2, 1}, {1, 1, 1}, {1, 3, 1}});
    // This fixture takes x, y, layer, unlike the list above. Layer 2 comes first there and last
    // here, yet layer 1 must get the same chain and free list.
    testing::LayoutFixture direct({{1, 1, 1}, {3, 1, 1}, {2, 1, 2}});
    EXPECT_EQ(testing::chainOf(*built.model.layer(1)), testing::chainOf(*direct.model.layer(1)));
    EXPECT_EQ(testing::freeListOf(*built.model.layer(1)),
              testing::freeListOf(*direct.model.layer(1)));
    EXPECT_EQ(testing::invariantViolations(built.model), "");
    EXPECT_EQ(tilesOf(built.model), (TileList{{1, 1, 1}, {1, 3, 1}, {2, 2, 1}}));
}

} // namespace
} // namespace tilvard::editor
