/*
 * Tests parts of sada by calling them directly, without starting the program: the figures of a
 * layout, the names of output files, the progress bar and the PNG coding. Each test builds its own
 * small input, and the larger ones are sized just past a limit. OutputNames and ProgressBar keep
 * state between calls, so the order of the calls, and for the bar also the time at which it is
 * destroyed, is part of what is tested.
 */
#include "sada/layout_figures.h"
#include "sada/output_names.h"
#include "sada/png_file.h"
#include "sada/progress_bar.h"
#include "support/layout_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace tilvard::sada {
namespace {

using ::testing::HasSubstr;
using testing::LayoutFixture;

TEST(SadaFigures, CountsLayersAndTheBoxAndRefusesCountsNoFileHolds) {
    LayoutFixture single({{-3, 5, 1}});
    random::Generator generator(1);
    const LayoutFigures one = measureLayout(single.model, 10, generator);
    EXPECT_EQ(one.tiles, 1);
    ASSERT_TRUE(one.box);
    EXPECT_EQ(one.box->left, -3);
    // A tile is two columns wide: placed at x = -3 it covers -3 and -2.
    EXPECT_EQ(one.box->right, -2);
    EXPECT_EQ(one.box->width(), 2);
    EXPECT_FALSE(one.clearable);
    EXPECT_THAT(one.reason, HasSubstr("Nepovoleny pocet kostek (1"));
    // One tile cannot be played at all: no plays, and the reason.
    EXPECT_EQ(one.plays, 0);
    EXPECT_EQ(one.clearedPlays, 0);
    EXPECT_THAT(one.noPlays, HasSubstr("lichy pocet kostek (1)"));

    // 146 tiles in two layers: more than a clearing order holds, so no search and no plays.
    LayoutFixture big;
    for (int i = 0; i < 146; ++i) {
        // i % 73 gives the columns -100, -98 up to 44, two apart so that neighbours do not
        // overlap. i / 73 is 0 for the first 73 tiles and 1 for the rest, which puts them in row 1
        // of layer 1 and row 5 of layer 2.
        big.add({{2 * (i % 73) - 100, 4 * (i / 73) + 1, 1 + i / 73}});
    }
    const LayoutFigures many = measureLayout(big.model, 250, generator);
    EXPECT_EQ(many.tiles, 146);
    EXPECT_EQ(many.layersUsed, 2);
    EXPECT_EQ(many.perLayer[0], 73);
    EXPECT_EQ(many.perLayer[1], 73);
    EXPECT_FALSE(many.clearable);
    EXPECT_THAT(many.reason, HasSubstr("146"));
    EXPECT_EQ(many.plays, 0);
    EXPECT_EQ(many.noPlays, "Nepovoleny pocet kostek (146; povoleno 2 az 144)");
    // Too many tiles to deal, yet no reason against storing them as .mjo: the two limits are
    // separate.
    EXPECT_EQ(many.mjoRefusal, "");

    LayoutFixture empty;
    EXPECT_FALSE(countTiles(empty.model).box);
}

TEST(SadaOutputNames, AreSafeAndUsedOnceARun) {
    EXPECT_EQ(safeFileName("Draci brana/2 <v1>"), "Draci_brana_2__v1_");
    EXPECT_EQ(safeFileName(".skryty"), "_.skryty");
    EXPECT_EQ(safeFileName(""), "_");
    EXPECT_EQ(safeFileName("zelva-1.0_b"), "zelva-1.0_b");

    // One object serves the whole run and remembers the names it gave, so each line below depends
    // on those before it.
    OutputNames names("out");
    EXPECT_EQ(names.next("a/zelva.map", "Zelva", 1, 2, "mjo"), "out/zelva-Zelva.mjo");
    EXPECT_EQ(names.next("a/zelva.map", "", 2, 2, "mjo"), "out/zelva-2.mjo");
    EXPECT_EQ(names.next("b/zelva.lay", "Zelva", 1, 1, "mjo"), "out/zelva.mjo");
    // "zelva-2" is taken by the second map of the first file.
    EXPECT_EQ(names.next("c/zelva.layout", "x", 1, 1, "mjo"), "out/zelva-3.mjo");
    // Letter case is ignored when names are compared: ZELVA clashes with zelva, and 2 and 3 are
    // used up, so 4 is next.
    EXPECT_EQ(names.next("d/ZELVA.map", "x", 1, 1, "mjo"), "out/ZELVA-4.mjo");
}

TEST(SadaProgressBar, DrawsOnlyWhenEnabledAndWipesItsLine) {
    std::ostringstream quiet;
    {
        ProgressBar bar(quiet, "kontrola", 3, false, std::chrono::milliseconds(0));
        bar.advance();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(quiet.str(), "");

    std::ostringstream shown;
    {
        ProgressBar bar(shown, "kontrola", 4, true, std::chrono::milliseconds(0));
        bar.advance();
        bar.advance();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Two of four steps fill 15 of the 30 places.
    EXPECT_THAT(shown.str(), HasSubstr("kontrola [###############...............] 2/4"));
    // Looked at after the bar is destroyed: the cursor is left at the start of the line, ready for
    // other output.
    EXPECT_EQ(shown.str().back(), '\r');

    std::ostringstream late;
    {
        // The bar is gone long before its delay of five seconds has passed, so a short job shows
        // nothing.
        ProgressBar bar(late, "kontrola", 4, true, std::chrono::seconds(5));
        bar.advance();
    }
    EXPECT_EQ(late.str(), "");
}

} // namespace
} // namespace tilvard::sada

namespace tilvard::sada {
namespace {

TEST(SadaPng, EncodesEveryPixelAndRefusesPicturesTooLargeToHold) {
    ui::Bitmap bitmap(3, 2);
    bitmap.pixel(0, 0) = ui::clYellow;
    bitmap.pixel(2, 1) = ui::rgb(1, 2, 3);
    const ui::Bitmap back = decodePng(encodePng(bitmap));
    EXPECT_EQ(back, bitmap);
    EXPECT_THROW(decodePng("not a png"), std::runtime_error);

    const ui::Bitmap wide(8192, 4096); // 32 million pixels: fits once, not at twice the size
    EXPECT_TRUE(pictureFits(wide, 1));
    // Doubling the size doubles both sides: 16384 x 8192 is about 134 million pixels, four times
    // as many.
    EXPECT_FALSE(pictureFits(wide, 2));
    EXPECT_THROW(encodePng(wide, 2), std::runtime_error);
}

} // namespace
} // namespace tilvard::sada
