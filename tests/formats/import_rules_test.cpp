// The rules every importer shares, shown through xmahjongg's text (one tile per line: row,
// column, level), which can describe anything.
#include "format_fixtures.h"
#include "formats/formats.h"

#include <gtest/gtest.h>

namespace tilvard::formats {
namespace {

using testing::reportHas;
using testing::Tiles;

ImportedLayout import(const std::string& lines) {
    const std::vector<ImportedLayout> layouts = parseLayouts(Format::xmahjongg, lines, "t");
    // gtest's ASSERT macros need a function returning void, so the count is checked with EXPECT.
    EXPECT_EQ(layouts.size(), 1u);
    return layouts.front();
}

// "row column level" lines for a row of `count` tiles side by side in one level.
std::string row(int count, int level, int y = 0) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // A tile is two cells wide, hence the step of 2: row(3, 0) gives columns 0, 2 and 4, which
        // touch without overlapping.
        text +=
            std::to_string(y) + " " + std::to_string(2 * i) + " " + std::to_string(level) + "\n";
    }
    return text;
}

TEST(ImportRules, ShiftToOneAndAddLayerByLayerInReadingOrder) {
    // The smallest row (-6) and column (-4) both become 1, so rows gain 7 and columns gain 5. The
    // first line lands at x 2, y 1 in layer 2 and comes last, because layer 1 is added first;
    // inside a layer the order of the lines is kept.
    const ImportedLayout layout = import("-6 -3 1\n-6 -4 0\n-4 -2 0\n");
    EXPECT_EQ(layout.tiles, (Tiles{{1, 1, 1}, {1, 3, 3}, {2, 2, 1}}));
    EXPECT_TRUE(layout.report.empty() || !reportHas(layout.report, {"Vynechano"}));
}

TEST(ImportRules, ReportWhatDoesNotFitAndNeverDropsSilently) {
    struct Case {
        const char* title;
        std::string lines;
        std::size_t tiles;
        std::vector<std::vector<std::string>> lines_expected;
    };
    // Levels 0 to 7 become layers 1 to 8 with two tiles each. The model ends at layer 7, so 14 of
    // the 16 tiles stay.
    std::string eightLayers;
    for (int level = 0; level < 8; ++level) {
        eightLayers += "0 0 " + std::to_string(level) + "\n0 2 " + std::to_string(level) + "\n";
    }
    // Five rows of 29 make 145 tiles, one over 144. Nine rows of 30 and a single tile make 271:
    // 255 stay, 16 are reported, and the 255 are still 111 over 144. In the overlap case row 1,
    // column 1 becomes (2, 2) and hits the tile already at (1, 1). Column 300 becomes x 301, past
    // 127.
    const Case cases[] = {
        {"8 layers", eightLayers, 14, {{"pro vrstvu 8 (model ma jen 7 vrstev)", "2 kostky"}}},
        {"9 layers", eightLayers + "0 0 8\n0 2 8\n", 14, {{"pro vrstvy 8 az 9", "4 kostky"}}},
        {"145 tiles",
         row(29, 0, 0) + row(29, 0, 2) + row(29, 0, 4) + row(29, 0, 6) + row(29, 0, 8),
         145,
         {{"145 kostek", "o 1 vic nez 144"}, {"lichy pocet", "145"}}},
        {"overlap",
         "0 0 0\n1 1 0\n0 2 0\n4 0 0\n",
         3,
         {{"Vrstva 1", "prekryti", "1 kostka (2, 2)"}, {"lichy pocet kostek (3)"}}},
        {"negative level", "0 0 -1\n0 0 0\n0 2 0\n", 2, {{"zapornou vrstvu", "1 kostka"}}},
        {"past the 8-bit range",
         "0 0 0\n0 300 0\n0 2 0\n",
         2,
         {{"Vrstva 1", "mimo rozsah -128 az 127", "(301, 1)"}}},
        {"more than the model holds",
         row(30, 0, 0) + row(30, 0, 2) + row(30, 1, 0) + row(30, 1, 2) + row(30, 2, 0) +
             row(30, 2, 2) + row(30, 3, 0) + row(30, 3, 2) + row(30, 4, 0) + row(1, 4, 2),
         255,
         {{"nad 255", "16 kostek"}, {"255 kostek", "o 111 vic"}}},
        {"empty", "# nothing\n", 0, {{"zadnou kostku"}}},
        {"skipped lines", "0 0 0\n0 2 x\n0 4 0 1\n", 1, {{"Preskoceno", "2 (radky 2, 3)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const ImportedLayout layout = import(c.lines);
        EXPECT_EQ(layout.tiles.size(), c.tiles);
        // A case may expect several report entries, each given as a list of fragments: 145 tiles
        // are both over the limit and odd in number.
        for (const auto& parts : c.lines_expected) {
            EXPECT_TRUE(reportHas(layout.report, parts)) << parts.front() << " not in:\n"
                                                         << ::testing::PrintToString(layout.report);
        }
    }
}

TEST(ImportRules, ReportCoveringThatDiffersFromOurs) {
    // A bridge in layer 3 rests on a pillar in layer 2 and reaches over a tile of layer 1
    // with nothing between them; a lone tile in layer 2 rests on nothing.
    const ImportedLayout layout = import("0 0 0\n"  // layer 1 (1, 1): under the bridge
                                         "0 2 0\n"  // layer 1 (3, 1)
                                         "0 2 1\n"  // layer 2 (3, 1): pillar
                                         "0 1 2\n"  // layer 3 (2, 1): bridge
                                         "0 10 1\n" // layer 2 (11, 1): floating
                                         "0 12 0\n");
    // A difference in covering is only reported; all six tiles are kept.
    EXPECT_EQ(layout.tiles.size(), 6u);
    EXPECT_TRUE(reportHas(layout.report, {"Vrstva 1", "dve a vice vrstev", "1 kostka (1, 1)"}))
        << ::testing::PrintToString(layout.report);
    EXPECT_TRUE(reportHas(layout.report, {"Vrstva 2", "visi", "1 kostka (11, 1)"}))
        << ::testing::PrintToString(layout.report);
    // The bridge covers columns 2 and 3, the pillar 3 and 4, so resting on half of a tile counts
    // as support.
    EXPECT_FALSE(reportHas(layout.report, {"Vrstva 3", "visi"}));
    EXPECT_FALSE(reportHas(layout.report, {"lichy"}));
}

TEST(ImportRules, BuildModelAddsTheTilesAndReportsRefusals) {
    layout::Model model;
    // Tiles are {layer, x, y}. In layer 1 the tile at (6, 6) overlaps the one at (5, 5), and layer
    // 8 does not exist, so two of the four are added. The refusals come back in input order.
    const ImportedLayout layout{"x", {{2, 5, 5}, {1, 5, 5}, {1, 6, 6}, {8, 1, 1}}, {}};
    const std::vector<std::string> refused = buildModel(layout, model);
    ASSERT_NE(model.firstLayer, nullptr);
    EXPECT_EQ(model.totalTiles, 2);
    EXPECT_EQ(model.currentLayer, model.firstLayer);
    EXPECT_EQ(refused, (std::vector<std::string>{"Model odmitl kostku ve vrstve 1 na (6, 6)",
                                                 "Model odmitl kostku ve vrstve 8 na (1, 1)"}));
    // A second build replaces the tiles.
    EXPECT_TRUE(buildModel({"y", {{1, 1, 1}}, {}}, model).empty());
    // The count is one and not three, so the tiles of the first build are gone.
    EXPECT_EQ(model.totalTiles, 1);
    EXPECT_EQ(model.layer(1)->tiles->x, 1);
}

} // namespace
} // namespace tilvard::formats
