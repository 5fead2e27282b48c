#include "editor/board_painter.h"
#include "editor/view_geometry.h"
#include "editor_fixture.h"
#include "layout/ranges.h"
#include "mouse_script.h"
#include "support/layout_fixture.h"
#include "support/turtle_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace tilvard::editor {
namespace {

namespace fs = std::filesystem;
using testing::EditorFixture;
using ::testing::HasSubstr;
using testing::Place;

void addTiles(TForm1& form, const std::vector<Place>& places) {
    for (const Place& place : places) {
        ASSERT_NE(form.model.addTile(form.model.layer(place.layer), place.x, place.y), nullptr)
            << place.x << "," << place.y << "," << place.layer;
    }
}

// Saves the layout through "<<" into the program directory and loads it into a fresh editor
// on the given screen, as ">>" does.
class LoadedLayout : public ::testing::Test {
protected:
    void saveAndLoad(const std::vector<Place>& places, int screenWidth, int screenHeight) {
        EditorFixture maker;
        addTiles(*maker.form, places);
        maker.form->ulozit.enabled = true;
        const fs::path file = maker.programDirectory.path() / "zelva.mjo";
        maker.form->zapsat.chooser = [&file](ui::FileDialog& dialog) {
            dialog.fileName = file.string();
            return true;
        };
        maker.form->onKeyDown({ui::Key::letterS, true, false});
        ASSERT_TRUE(fs::exists(file)) << maker.form->caption;
        form().screenClientWidth = screenWidth;
        form().screenClientHeight = screenHeight;
        form().otevrit.chooser = [&file](ui::FileDialog& dialog) {
            dialog.fileName = file.string();
            return true;
        };
        form().onKeyDown({ui::Key::letterO, true, false});
        ASSERT_EQ(form().model.totalTiles, places.size());
    }
    TForm1& form() { return *editor.form; }
    bool shownWhole() {
        return boxShown(layoutFitBox(form().model), form().viewX(), form().viewY(),
                        {form().plocha.width, form().plocha.height});
    }

    EditorFixture editor;
};

// The board fills the client area in whole cells beyond the start size, the bitmap keeps its
// margins beyond the board, and the status lines stay at the bottom; nothing goes below the
// start size.
TEST(BoardSize, GrowsInWholeCellsWithTheWindow) {
    struct Case {
        int width;
        int height;
        int boardWidth;
        int boardHeight;
    };
    const Case cases[] = {
        {425, 269, 393, 233}, // the start size
        {437, 281, 393, 233}, // less than a cell more
        {438, 282, 406, 246}, // one cell more each way
        {425 + 13 * 40 + 5, 269 + 13 * 30, 393 + 13 * 40, 233 + 13 * 30},
        {100, 50, 393, 233}, // refused below the start size
    };
    for (const Case& test : cases) {
        EditorFixture editor;
        TForm1& form = *editor.form;
        form.onResize(test.width, test.height);
        const std::string where = std::to_string(test.width) + "x" + std::to_string(test.height);
        EXPECT_EQ(form.clientWidth, std::max(test.width, 425)) << where;
        EXPECT_EQ(form.clientHeight, std::max(test.height, 269)) << where;
        EXPECT_EQ(form.plocha.width, test.boardWidth) << where;
        EXPECT_EQ(form.plocha.height, test.boardHeight) << where;
        EXPECT_EQ(form.plocha.picture().width(), test.boardWidth + 23) << where;
        EXPECT_EQ(form.plocha.picture().height(), test.boardHeight + 27) << where;
        EXPECT_EQ(form.vysledek.top + form.vysledek.height, form.clientHeight) << where;
        EXPECT_EQ(form.stav.top + form.stav.height, form.vysledek.top) << where;
        EXPECT_EQ(form.stav.width + form.hrat.width, form.clientWidth) << where;
        EXPECT_EQ(form.hrat.left, form.stav.width) << where;
        EXPECT_EQ(form.hrat.top, form.stav.top) << where;
        EXPECT_EQ(form.vysledek.width, form.clientWidth) << where;
    }
}

// Grown, the board shows more of the same drawing; back at the start size its bitmap is the
// one a fresh editor draws, pixel for pixel.
TEST(BoardSize, DrawsTheSameTilesAtEverySizeAndTheStartPictureAtTheStartSize) {
    EditorFixture grown;
    EditorFixture fresh;
    const std::vector<Place> places = {{3, 3, 1}, {29, 15, 1}, {4, 4, 2}, {40, 20, 3}};
    for (EditorFixture* editor : {&grown, &fresh}) {
        addTiles(*editor->form, places);
        editor->form->model.layer(1)->selectButton->click();
    }
    TForm1& form = *grown.form;
    form.onResize(425 + 13 * 20, 269 + 13 * 10);
    ASSERT_EQ(form.plocha.width, 393 + 13 * 20);
    // The tile at (40, 20) of layer 3, off the start board, is drawn now: its top-left
    // outline pixel in the other look.
    EXPECT_EQ(form.plocha.picture().pixel(39 * 13 - 1 + 6, 19 * 13 - 1 - 6), ui::clBlue);
    for (int y = 0; y < 233; ++y) {
        for (int x = 0; x < 393; ++x) {
            ASSERT_EQ(form.plocha.picture().pixel(x, y), fresh.form->plocha.picture().pixel(x, y))
                << x << "," << y;
        }
    }
    form.onResize(425, 269);
    form.model.layer(1)->selectButton->click();
    EXPECT_EQ(form.plocha.picture(), fresh.form->plocha.picture());
}

// A loaded layout the board cannot show makes the window grow, in whole cells, as far as the
// screen allows; the 32-column turtle then lies whole on the board at the start view.
TEST_F(LoadedLayout, GrowsTheWindowToShowTheTurtleWhole) {
    saveAndLoad(testing::turtlePlaces(), 1280, 800);
    EXPECT_EQ(std::make_pair(form().viewX(), form().viewY()), std::make_pair(0, 0));
    EXPECT_TRUE(shownWhole());
    // Its rightmost tiles (layer 1, cells 31 and 32) end at pixel 32 * 13 - 2 + 2 = 416.
    EXPECT_EQ(form().plocha.width, 393 + 2 * 13);
    EXPECT_EQ(form().clientWidth, 425 + 2 * 13);
    EXPECT_EQ(form().plocha.picture().pixel(416, 7 * 13 + 5), ui::clYellow);
    EXPECT_THAT(form().outcomeText(), HasSubstr("zelva.mjo, bez zmen | Nacteno z"));
    EXPECT_THAT(form().outcomeText(), HasSubstr("144 kostek"));
}

// Where the screen is too small the window grows as far as it can and the view pans to the
// layout: its top-left corner at the board's.
TEST_F(LoadedLayout, PansToALayoutTooLargeForTheScreen) {
    std::vector<Place> places = {{60, 40, 1}, {100, 70, 1}};
    saveAndLoad(places, 600, 400);
    EXPECT_LE(form().clientWidth, 600);
    EXPECT_LE(form().clientHeight, 400);
    EXPECT_GT(form().clientWidth, 600 - 13);
    EXPECT_EQ(std::make_pair(form().viewX(), form().viewY()), std::make_pair(59, 39));
    EXPECT_FALSE(shownWhole());
}

// The fit key: the whole layout at the largest zoom whose window fits the screen.
TEST(FitKey, ShowsTheWholeLayoutAtTheLargestZoomThatFits) {
    struct Case {
        int screenWidth;
        int screenHeight;
        int zoom;
    };
    // The turtle needs a client area of 451 x 269: twice that fits 1280 x 800, three times
    // fits 1800 x 1000, four times 1920 x 1080.
    const Case cases[] = {{1280, 800, 2}, {1800, 1000, 3}, {1920, 1080, 4}, {460, 280, 1}};
    for (const Case& test : cases) {
        EditorFixture editor;
        TForm1& form = *editor.form;
        addTiles(form, testing::turtlePlaces());
        form.screenClientWidth = test.screenWidth;
        form.screenClientHeight = test.screenHeight;
        form.onKeyDown({ui::Key::f4, false, false});
        EXPECT_EQ(form.zoom, test.zoom) << test.screenWidth;
        EXPECT_EQ(std::make_pair(form.clientWidth, form.clientHeight), std::make_pair(451, 269));
        EXPECT_TRUE(boxShown(layoutFitBox(form.model), form.viewX(), form.viewY(),
                             {form.plocha.width, form.plocha.height}));
        EXPECT_THAT(form.lastOutcome(), HasSubstr("Cele rozlozeni v okne 451 x 269"));
    }
    EditorFixture empty;
    empty.form->onKeyDown({ui::Key::f4, false, false});
    EXPECT_EQ(empty.form->zoom, 1);
    EXPECT_THAT(empty.form->lastOutcome(), HasSubstr("prazdne"));
}

// A "no"'s reason wraps on the outcome line: the client grows by the further lines below the
// board, which keeps its size, and shrinks back when the reason goes, by an undo or by an
// outcome of the fit key, whose window then holds the layout whole.
TEST(OutcomeLine, GrowsBelowTheBoardForAWrappedReason) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    // A stand-in for the window's fonts: sixty characters a line.
    form.wrappedLines = [](const std::string& text, const ui::Font&, int) {
        return static_cast<int>(text.size() / 60) + 1;
    };
    testing::MouseScript script(form);
    // A tile and one stacked on it: only one tile is ever free at the start.
    script.run({testing::select(1), testing::toCell(5, 5), testing::click(),
                testing::doubleClickTimeout(), testing::select(2), testing::toCell(5, 5),
                testing::click(), testing::doubleClickTimeout()});
    ASSERT_EQ(form.model.totalTiles, 2);
    ASSERT_TRUE(form.vysledek.wordWrap) << form.outcomeText();
    const int lines = static_cast<int>(form.outcomeText().size() / 60) + 1;
    ASSERT_GE(lines, 2);
    const int extra = (lines - 1) * kOutcomeLineStep;
    EXPECT_EQ(form.clientHeight, 269 + extra);
    EXPECT_EQ(form.minClientHeight, 269 + extra);
    EXPECT_EQ(form.vysledek.height, kStatusLineHeight + extra);
    EXPECT_EQ(form.vysledek.top + form.vysledek.height, form.clientHeight);
    EXPECT_EQ(form.stav.top, 233);
    EXPECT_EQ(std::make_pair(form.plocha.width, form.plocha.height), std::make_pair(393, 233));

    ASSERT_TRUE(form.undo());
    EXPECT_FALSE(form.vysledek.wordWrap) << form.outcomeText();
    EXPECT_EQ(std::make_pair(form.clientHeight, form.minClientHeight), std::make_pair(269, 269));
    EXPECT_EQ(form.vysledek.height, kStatusLineHeight);
    // The redo's outcome is newer than the check of the layout it brings back.
    ASSERT_TRUE(form.redo());
    EXPECT_FALSE(form.vysledek.wordWrap) << form.outcomeText();
    EXPECT_EQ(form.clientHeight, 269);
    // A third tile far right: an odd count, a reason again.
    script.run({testing::select(1), testing::toCell(30, 5), testing::click(),
                testing::doubleClickTimeout()});
    ASSERT_TRUE(form.vysledek.wordWrap) << form.outcomeText();
    ASSERT_GT(form.clientHeight, 269);

    // The fit key's outcome takes the reason's place; the window it chose stays.
    form.screenClientWidth = 1280;
    form.screenClientHeight = 800;
    form.onKeyDown({ui::Key::f4, false, false});
    EXPECT_THAT(form.outcomeText(), HasSubstr("Cele rozlozeni v okne"));
    EXPECT_EQ(form.vysledek.height, kStatusLineHeight);
    EXPECT_EQ(form.minClientHeight, 269);
    EXPECT_TRUE(boxShown(layoutFitBox(form.model), form.viewX(), form.viewY(),
                         {form.plocha.width, form.plocha.height}));
    EXPECT_EQ(form.vysledek.top + form.vysledek.height, form.clientHeight);
}

// A layout whose tiles lie at positions below 1 is brought into view by the fit key; one too
// large for the screen is shown from its top-left corner, at zoom 1.
TEST(FitKey, PansToTilesLeftOfTheStartViewAndSaysWhenTheScreenIsTooSmall) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    addTiles(form, {{-5, -3, 1}, {10, 6, 2}});
    form.screenClientWidth = 1280;
    form.screenClientHeight = 800;
    form.onKeyDown({ui::Key::f4, false, false});
    EXPECT_EQ(std::make_pair(form.viewX(), form.viewY()), std::make_pair(-6, -4));
    EXPECT_TRUE(boxShown(layoutFitBox(form.model), form.viewX(), form.viewY(),
                         {form.plocha.width, form.plocha.height}));

    addTiles(form, {{120, 90, 1}});
    form.onKeyDown({ui::Key::f4, false, false});
    EXPECT_EQ(form.zoom, 1);
    EXPECT_EQ(std::make_pair(form.viewX(), form.viewY()), std::make_pair(-6, -4));
    EXPECT_LE(form.clientWidth, 1280);
    EXPECT_THAT(form.lastOutcome(), HasSubstr("se na obrazovku nevejde"));
}

// Zoom stops at the largest factor whose window fits the screen's available area: at a screen
// scale of 2 a 1920 x 1080 screen has 960 x 540 logical pixels, where zoom 2 (850 x 538) fits
// and zoom 3 does not. A grown window shrinks by whole cells to fit a larger zoom.
TEST(Zoom, StopsWhereTheWindowWouldLeaveTheScreenAndSaysWhy) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    form.screenClientWidth = 960;
    form.screenClientHeight = 540;
    form.onResize(900, 500);
    for (int press = 0; press < 3; ++press) {
        form.onKeyDown({ui::Key::plus, true, false});
    }
    EXPECT_EQ(form.zoom, 2);
    EXPECT_LE(form.clientWidth * 2, 960);
    EXPECT_LE(form.clientHeight * 2, 540);
    EXPECT_EQ((form.clientWidth - 425) % 13, 0);
    EXPECT_THAT(form.lastOutcome(), HasSubstr("Zvetseni 3x se na obrazovku nevejde"));
    EXPECT_THAT(form.outcomeText(), HasSubstr("960 x 540"));
    form.onKeyDown({ui::Key::digit0, true, false});
    EXPECT_EQ(form.zoom, 1);

    // Maximised, the window keeps its place on the screen: the form's area shrinks instead.
    form.windowState = ui::WindowState::Maximized;
    form.onResize(960, 540);
    form.onKeyDown({ui::Key::plus, true, false});
    EXPECT_EQ(form.zoom, 2);
    EXPECT_EQ(std::make_pair(form.clientWidth, form.clientHeight), std::make_pair(480, 270));
}

// Both painters draw the same tiles on the same cells. A pile of two tiles, layer 2 current:
// the outline painter draws the Part's outlines; the filled painter a block per tile whose
// face covers the one below except its edge, left and below.
TEST(Painters, DrawTheSamePileInBothViews) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    addTiles(form, {{3, 3, 1}, {3, 3, 2}, {7, 3, 1}});
    form.model.layer(2)->selectButton->click();
    const ui::Bitmap outline = form.plocha.picture();
    // Layer 1's tile at (3, 3) in the other look: its top-left corner at (26 - 1 + 2, 26 - 1 - 2).
    EXPECT_EQ(outline.pixel(27, 23), ui::clYellow);
    // Layer 2's in the current look: from (26 + 4, 26 - 4).
    EXPECT_EQ(outline.pixel(30, 22), ui::clAqua);
    EXPECT_EQ(outline.pixel(40, 35), ui::clBlack); // inside the outlines

    form.onKeyDown({ui::Key::f2, false, false});
    EXPECT_EQ(form.boardView(), BoardView::filled);
    const ui::Bitmap& filled = form.plocha.picture();
    struct Probe {
        int x;
        int y;
        ui::Colour colour;
        const char* what;
    };
    const Probe probes[] = {
        {40, 35, filledFaceColour(ui::clAqua, true), "the face of the top tile"},
        {30, 30, ui::clAqua, "the top tile's border, 2 pixels of its colour"},
        {31, 31, ui::clAqua, "the border's second pixel"},
        {32, 32, filledFaceColour(ui::clAqua, true), "the face inside the border"},
        {28, 40, filledEdgeColour(ui::clAqua), "the top tile's edge, over the tile below"},
        {27, 40, filledEdgeColour(ui::clYellow), "the lower tile's edge, left of it"},
        {40, 49, filledEdgeColour(ui::clYellow), "the lower tile's edge, below it"},
        {7 * 13 - 13 + 2 + 12, 26 + 10, filledFaceColour(ui::clYellow, false), "a lone tile"},
        {5, 5, ui::clBlack, "the background"},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(filled.pixel(probe.x, probe.y), probe.colour) << probe.what;
    }
    // Back to the outline view, the picture is the outline picture again.
    form.onKeyDown({ui::Key::f2, false, false});
    EXPECT_EQ(form.plocha.picture(), outline);
}

// In the filled view the cursor frame still inverts and restores, and a click adds the tile
// at the cell under the pointer, drawn as the full redraw draws it.
TEST(Painters, TheFilledViewKeepsTheCursorFrameAndClicksExact) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    addTiles(form, {{5, 5, 2}});
    form.onKeyDown({ui::Key::f2, false, false});
    testing::MouseScript script(form);
    script.run({testing::toCell(5, 7), testing::click()});
    ASSERT_EQ(form.model.layer(1)->tileCount, 1);
    EXPECT_EQ(testing::placeOf(*form.model.layer(1)->tiles), (Place{5, 7, 1}));
    // The new tile on layer 1 lies under the layer-2 tile's edge: a full redraw shows it so.
    EditorFixture reference;
    addTiles(*reference.form, {{5, 5, 2}, {5, 7, 1}});
    reference.form->onKeyDown({ui::Key::f2, false, false});
    if (form.cursorShown) {
        script.run({testing::blink()});
    }
    EXPECT_EQ(form.plocha.picture(), reference.form->plocha.picture());
    const ui::Bitmap before = form.plocha.picture();
    script.run({testing::blink()});
    EXPECT_NE(form.plocha.picture(), before);
    script.run({testing::blink()});
    EXPECT_EQ(form.plocha.picture(), before);
}

// The free highlight frames exactly the tiles free in the whole layout, in either view, and
// the status line counts them.
TEST(FreeHighlight, FramesTheFreeTilesAndCountsThem) {
    for (const bool filled : {false, true}) {
        EditorFixture editor;
        TForm1& form = *editor.form;
        // A row of three with a tile on the middle one: the row's ends and the top are free.
        addTiles(form, {{3, 3, 1}, {5, 3, 1}, {7, 3, 1}, {5, 3, 2}});
        if (filled) {
            form.onKeyDown({ui::Key::f2, false, false});
        }
        EXPECT_EQ(form.statusText().find("volne"), std::string::npos);
        form.onKeyDown({ui::Key::f3, false, false});
        EXPECT_TRUE(form.highlightingFree());
        EXPECT_THAT(form.statusText(), HasSubstr("| volne 3"));
        const ui::Bitmap& board = form.plocha.picture();
        // The mark fills the 8 x 8 pixels from 8 pixels inside the face's top-left corner
        // ((x - 1)13 + s, (y - 1)13 - s); nothing of it lies outside.
        const auto markPixel = [&](int x, int shift, int dx, int dy) {
            return board.pixel((x - 1) * 13 + shift + 8 + dx, 2 * 13 - shift + 8 + dy);
        };
        for (const auto& [x, shift] : {std::pair{3, 2}, std::pair{7, 2}, std::pair{5, 4}}) {
            EXPECT_EQ(markPixel(x, shift, 0, 0), kFreeColour) << filled << " " << x;
            EXPECT_EQ(markPixel(x, shift, 7, 7), kFreeColour) << filled << " " << x;
            EXPECT_NE(markPixel(x, shift, 8, 3), kFreeColour) << filled << " " << x;
            EXPECT_NE(markPixel(x, shift, 3, -1), kFreeColour) << filled << " " << x;
        }
        // The covered middle tile of layer 1 has no mark: what shows there is the top tile's.
        EXPECT_NE(markPixel(5, 2, 0, 0), kFreeColour) << filled;
        // Taking the top tile off frees the middle one.
        form.model.layer(2)->selectButton->click();
        testing::MouseScript script(form);
        script.run({testing::minus(), testing::toCell(5, 3), testing::click()});
        // The middle tile has neighbours on both sides: still only the row's ends are free.
        EXPECT_THAT(form.statusText(), HasSubstr("| volne 2"));
        form.onKeyDown({ui::Key::f3, false, false});
        EXPECT_EQ(form.statusText().find("volne"), std::string::npos);
        // The status line of the start width shows about 74 characters, the rest only in its
        // tooltip: the count is among them, also beside a selection's.
        form.onKeyDown({ui::Key::letterA, true, false});
        form.onKeyDown({ui::Key::f3, false, false});
        EXPECT_LT(form.statusText().find("volne 2"), 74U) << form.statusText();
    }
}

} // namespace
} // namespace tilvard::editor

namespace tilvard::editor {
namespace {

// Random resizes, zooms, screens, fits and tile sets: the window never leaves a screen it can
// fit, the board is always the start size and whole cells, the view always a position a tile
// can have, and after a fit the layout is shown whole whenever the screen has room for it.
TEST(ViewProperties, HoldUnderRandomResizesZoomsAndFits) {
    std::mt19937 random(20240917);
    const auto below = [&random](int n) { return static_cast<int>(random() % n); };
    EditorFixture editor;
    TForm1& form = *editor.form;
    for (int step = 0; step < 400; ++step) {
        switch (below(6)) {
        case 0:
            form.screenClientWidth = 300 + below(2400);
            form.screenClientHeight = 200 + below(1400);
            break;
        case 1:
            form.onResize(below(1600), below(1000));
            break;
        case 2: {
            const int before = form.zoom;
            form.onKeyDown({below(2) == 0 ? ui::Key::plus : ui::Key::minus, true, false});
            // A larger zoom never takes the window off a screen where the start size fits.
            if (form.zoom > before && form.screenClientWidth > 0 &&
                form.windowState == ui::WindowState::Normal) {
                EXPECT_LE(form.clientWidth * form.zoom, form.screenClientWidth) << step;
                EXPECT_LE(form.clientHeight * form.zoom, form.screenClientHeight) << step;
            }
            break;
        }
        case 3:
            form.model.addTile(form.model.layer(1 + below(7)), below(120) - 20, below(90) - 20);
            break;
        case 4:
            form.model.clearAllLayers();
            break;
        case 5:
            form.onKeyDown({ui::Key::f4, false, false});
            if (form.model.totalTiles > 0) {
                // The tightest window that shows the layout whole: from its top-left cell.
                const PixelSize needed =
                    clientSizeFor(tightViewToShow(layoutFitBox(form.model)).board);
                const bool room = needed.width <= form.screenClientWidth &&
                                  needed.height <= form.screenClientHeight;
                EXPECT_EQ(boxShown(layoutFitBox(form.model), form.viewX(), form.viewY(),
                                   {form.plocha.width, form.plocha.height}),
                          room)
                    << "step " << step;
            }
            break;
        }
        const std::string where = "step " + std::to_string(step);
        ASSERT_GE(form.zoom, 1) << where;
        ASSERT_LE(form.zoom, 4) << where;
        ASSERT_GE(form.clientWidth, 425) << where;
        ASSERT_GE(form.clientHeight, 269) << where;
        ASSERT_EQ((form.plocha.width - 393) % 13, 0) << where;
        ASSERT_EQ((form.plocha.height - 233) % 13, 0) << where;
        ASSERT_LE(form.plocha.width + 32, form.clientWidth) << where;
        ASSERT_EQ(form.plocha.picture().width(), form.plocha.width + 23) << where;
        ASSERT_GE(form.viewX(), -128) << where;
        ASSERT_LE(form.viewX(), 126) << where;
    }
}

} // namespace
} // namespace tilvard::editor
