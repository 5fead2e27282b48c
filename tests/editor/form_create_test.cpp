/*
 * Checks the state of a newly built editor window: where its controls lie, in what order they were
 * created, their fonts, the seven layer rows, the starting mode and the first picture of the
 * board. Each test builds its own EditorFixture and reads the form's public members, so the tests
 * don't depend on one another. Apart from two timer ticks in the last test, nothing is fed to the
 * window. Positions are compared as whole rectangles through Geometry, and the board is compared
 * pixel by pixel.
 */
#include "editor_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tilvard::editor {
namespace {

using testing::EditorFixture;

struct Geometry {
    int left, top, width, height;
};

Geometry geometryOf(const ui::Control& control) {
    return {control.left, control.top, control.width, control.height};
}

// The tests use this inside EXPECT_TRUE, so a failure prints the streamed control name or layer
// number but not the differing coordinates.
bool operator==(const Geometry& a, const Geometry& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(FormCreate, PlacesTheStaticComponents) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    EXPECT_EQ(form.clientWidth, 425);
    // The status line and the outcome line add their height below the specified 425 x 233
    // area.
    EXPECT_EQ(form.clientHeight, 233 + 2 * kStatusLineHeight);
    EXPECT_EQ(form.caption, kCreditLine);
    // Negative heights give the character height in pixels: at 96 dpi, 11 * 72 / 96 = 8.25, so
    // about 8 points, and the 27 used below is about 20 points.
    EXPECT_EQ(form.font.height, -11);
    struct Case {
        const ui::Control* control;
        Geometry geometry;
    };
    // The board and the strip left of it fill the specified area: 32 + 393 = 425 wide and 233
    // high. Below it, stav and hrat share one line without a gap, and vysledek takes the next line
    // at full width.
    const Case cases[] = {
        {&form.plocha, {32, 0, 393, 233}},
        {&form.uberKostku, {0, 64, 25, 25}},
        {&form.ulozit, {0, 0, 25, 17}},
        {&form.pridejKostku, {0, 40, 25, 25}},
        {&form.nacist, {0, 16, 25, 17}},
        // The status line, with the button that plays the layout at its right end.
        {&form.stav, {0, 233, 425 - kPlayButtonWidth, kStatusLineHeight}},
        {&form.hrat, {425 - kPlayButtonWidth, 233, kPlayButtonWidth, kStatusLineHeight}},
        {&form.vysledek, {0, 233 + kStatusLineHeight, 425, kStatusLineHeight}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(geometryOf(*c.control) == c.geometry) << c.control->name();
    }
    EXPECT_EQ(form.ulozit.caption, "<<");
    EXPECT_EQ(form.nacist.caption, ">>");
    EXPECT_EQ(form.pridejKostku.font.height, -27);
    EXPECT_EQ(form.uberKostku.font.height, -27);
    EXPECT_EQ(form.plocha.cursor, ui::Cursor::Cross);
    // ">>" offers the other programs' formats after the game's own, which stays first.
    EXPECT_EQ(form.otevrit.filter.rfind("Mah Jongg (*.mjo)|*.mjo|", 0), 0u) << form.otevrit.filter;
    EXPECT_EQ(form.zapsat.filter, "Mah Jongg (*.mjo)|*.mjo");
    EXPECT_EQ(form.dvojklik.interval, 511);
    // The double-click timer is set up but must not run before there is a click to wait for.
    EXPECT_FALSE(form.dvojklik.enabled);
    EXPECT_EQ(form.components().front(), &form.plocha);
}

// The view creates widgets in this order, so later components lie above earlier ones where
// they overlap (">>" over the last row of "<<").
TEST(FormCreate, CreatesTheComponentsInTheWindowsOrder) {
    EditorFixture editor;
    std::vector<std::string> names;
    for (const ui::Component* component : editor.form->components()) {
        names.push_back(component->name());
    }
    std::vector<std::string> expected = {"plocha",       "uberKostku", "ulozit",
                                         "pridejKostku", "nacist",     "casovani",
                                         "otevrit",      "zapsat",     "dvojklik"};
    // Names go in row by row: vrstva1, barva1, skryt1, vrstva2 and so on. These 21, with the nine
    // before and the four after, make 34 components.
    for (int n = 1; n <= 7; ++n) {
        for (const char* control : {"vrstva", "barva", "skryt"}) {
            expected.push_back(control + std::to_string(n));
        }
    }
    expected.push_back("stav"); // the status lines come last, below everything else
    expected.push_back("vysledek");
    expected.push_back("hrat");
    expected.push_back("exportovat");
    EXPECT_EQ(names, expected);
}

TEST(FormCreate, GivesTheWindowAndItsButtonsTheirLookAndFonts) {
    EditorFixture editor;
    const TForm1& form = *editor.form;
    EXPECT_TRUE(form.toolWindow);
    EXPECT_TRUE(form.centredOnScreen);
    EXPECT_EQ(form.font.name, "MS Sans Serif");
    EXPECT_EQ(form.font.colour, ui::clWindowText);
    for (const ui::SpeedButton* button : {&form.ulozit, &form.nacist}) {
        EXPECT_EQ(button->font.name, "MS Sans Serif") << button->name();
        EXPECT_EQ(button->font.height, -11) << button->name();
    }
    for (const ui::SpeedButton* button : {&form.pridejKostku, &form.uberKostku}) {
        EXPECT_EQ(button->font.name, "MS Sans Serif") << button->name();
        EXPECT_EQ(button->font.height, -27) << button->name();
    }
    // Layer 3 stands for the rows here; the next test checks the point size on each of the seven.
    EXPECT_EQ(editor.layer(3).selectButton->font.name, "MS Sans Serif");
    EXPECT_EQ(editor.layer(3).selectButton->font.height, -13); // 10 points at 96 dpi
    EXPECT_FALSE(form.ulozit.flat || form.nacist.flat || form.pridejKostku.flat ||
                 form.uberKostku.flat);
}

TEST(FormCreate, BuildsARowOfControlsForEachLayer) {
    EditorFixture editor;
    // Indexed by layer number minus one; the button's digit and the swatch beside it share the
    // colour.
    const ui::Colour colours[] = {ui::rgb(255, 255, 0), ui::rgb(0, 255, 255),   ui::rgb(0, 0, 255),
                                  ui::rgb(255, 0, 0),   ui::rgb(192, 192, 192), ui::rgb(0, 255, 0),
                                  ui::rgb(255, 0, 255)};
    for (int n = 1; n <= 7; ++n) {
        const layout::TLayer& layer = editor.layer(n);
        // Rows are 19 pixels apart: layer 1 starts at 96 and layer 7 at 96 + 19 * 6 = 210. With a
        // height of 17 the last row ends at 227, still inside the 233 pixels of the specified
        // area.
        const int top = 96 + 19 * (n - 1);
        ASSERT_NE(layer.selectButton, nullptr);
        const ui::SpeedButton& select = *layer.selectButton;
        EXPECT_TRUE(geometryOf(select) == (Geometry{0, top, 19, 17})) << n;
        EXPECT_EQ(select.caption, std::to_string(n));
        EXPECT_EQ(select.tag, n);
        EXPECT_EQ(select.font.colour, colours[n - 1]);
        // 13 pixels at 96 dpi are 9.75 points, which must come out rounded as 10.
        EXPECT_EQ(select.font.points(), 10);
        // Layer 1 is current at the start, and the current layer's button is the one that is
        // disabled and flat.
        EXPECT_EQ(select.enabled, n != 1);
        EXPECT_EQ(select.flat, n == 1);

        const ui::Image& swatch = *layer.swatch;
        // The swatch and the hide toggle split a strip 6 pixels wide to the right of the select
        // button: 11 + 6 = 17, the button's height.
        EXPECT_TRUE(geometryOf(swatch) == (Geometry{19, top, 6, 11})) << n;
        // The size is asserted first because the pixel loop would pass on an empty picture without
        // checking anything.
        ASSERT_EQ(swatch.picture().width(), 6);
        ASSERT_EQ(swatch.picture().height(), 11);
        for (ui::Colour pixel : swatch.picture().pixels()) {
            EXPECT_EQ(pixel, colours[n - 1]);
        }

        const ui::SpeedButton& hide = *layer.hideToggle;
        EXPECT_TRUE(geometryOf(hide) == (Geometry{19, top + 11, 6, 6})) << n;
        EXPECT_EQ(hide.caption, "");
        EXPECT_FALSE(hide.flat);
    }
}

TEST(FormCreate, LeavesTheEditorInAddModeOnLayerOne) {
    EditorFixture editor;
    const TForm1& form = *editor.form;
    EXPECT_EQ(form.model.currentLayer, form.model.firstLayer);
    EXPECT_EQ(form.model.totalTiles, 0);
    // The button of the mode in use is the disabled one, so this pair of checks says add mode.
    EXPECT_FALSE(form.pridejKostku.enabled);
    EXPECT_TRUE(form.uberKostku.enabled);
    // An empty layout can't be saved, while loading is possible from the start.
    EXPECT_FALSE(form.ulozit.enabled);
    EXPECT_TRUE(form.nacist.enabled);
    EXPECT_TRUE(form.casovani.enabled);
    // 127 belongs to add mode; switching to remove mode sets the interval to 255.
    EXPECT_EQ(form.casovani.interval, 127);
    // A tile is two cells wide and high: 2 * 13 = 26.
    EXPECT_EQ(form.tileSize, 26);
    EXPECT_EQ(form.cellSize, 13);
    EXPECT_EQ(form.layerShift, 2);
    EXPECT_EQ(form.cursorX, 1);
    EXPECT_EQ(form.cursorY, 1);
    EXPECT_TRUE(form.cursorShown);
    EXPECT_FALSE(form.buttonHeld || form.dragMoved || form.layerMoveMode);
}

// The board starts black with the visible part of the cursor frame at cell (1, 1) inverted;
// the first blink takes it off and the second brings it back.
TEST(FormCreate, DrawsTheCursorFrameThatTheFirstBlinkRemoves) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    // A reference, not a copy, so the lambdas below see what each tick has drawn.
    const ui::Bitmap& board = form.plocha.picture();
    // The picture holds whole cells, 32 * 13 by 20 * 13, and is larger than the 393 x 233 control
    // that shows it.
    ASSERT_EQ(board.width(), 416);
    ASSERT_EQ(board.height(), 260);
    // Columns 2 to 26 and rows 0 to 22. There is no lower bound for y because the frame runs off
    // the top edge.
    const auto inFrame = [](int x, int y) { return x >= 2 && x <= 26 && y <= 22; };
    const auto frameShown = [&] {
        for (int y = 0; y < board.height(); ++y) {
            for (int x = 0; x < board.width(); ++x) {
                // Each pixel is compared, those outside the frame included, so stray drawing
                // anywhere on the board fails as well.
                if (board.pixel(x, y) != (inFrame(x, y) ? ui::clWhite : ui::clBlack)) {
                    return false;
                }
            }
        }
        return true;
    };
    const auto allBlack = [&] {
        for (ui::Colour pixel : board.pixels()) {
            if (pixel != ui::clBlack) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(frameShown());
    form.casovani.tick();
    EXPECT_FALSE(form.cursorShown);
    // Inverting the same area twice has to give back pure black, with no trace of the frame.
    EXPECT_TRUE(allBlack());
    form.casovani.tick();
    EXPECT_TRUE(frameShown());
}

} // namespace
} // namespace tilvard::editor
