#include "board_reference.h"
#include "editor_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tilvard::editor {
namespace {

using testing::EditorFixture;
using Points = std::set<std::pair<int, int>>;

Points pixelsOfColour(const ui::Bitmap& bitmap, ui::Colour colour) {
    Points points;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixel(x, y) == colour) {
                points.insert({x, y});
            }
        }
    }
    return points;
}

// The visible pixels of the inclusive block, clipped to the board.
void addBlock(Points& points, int x1, int y1, int x2, int y2) {
    for (int y = std::max(y1, 0); y <= y2; ++y) {
        for (int x = std::max(x1, 0); x <= x2; ++x) {
            points.insert({x, y});
        }
    }
}

void redraw(TForm1& form) {
    form.model.currentLayer->selectButton->click();
}

void addTile(EditorFixture& editor, int layer, int x, int y) {
    ASSERT_NE(editor.form->model.addTile(&editor.layer(layer), x, y), nullptr);
}

TEST(DrawTileOutline, DrawsTheCurrentLookWithAThickLine) {
    EditorFixture editor;
    addTile(editor, 1, 1, 1);
    redraw(*editor.form);
    // Outline from (2, -2) to (26, 22) with a 2-pixel pen; its top edge lies above the board.
    Points expected;
    addBlock(expected, 25, -3, 26, 21);
    addBlock(expected, 2, 21, 26, 22);
    addBlock(expected, 1, -2, 2, 22);
    EXPECT_EQ(pixelsOfColour(editor.form->plocha.picture(), ui::clYellow), expected);
}

TEST(DrawTileOutline, DrawsOtherLayersWithAThinLineOnePixelFurtherOut) {
    EditorFixture editor;
    addTile(editor, 1, 1, 1);
    editor.layer(2).selectButton->click();
    // Outline from (1, -3) to (26, 22) with a 1-pixel pen.
    Points expected;
    addBlock(expected, 26, -3, 26, 21);
    addBlock(expected, 2, 22, 26, 22);
    addBlock(expected, 1, -2, 1, 22);
    EXPECT_EQ(pixelsOfColour(editor.form->plocha.picture(), ui::clYellow), expected);
}

TEST(DrawTileOutline, ClipsTheTopEdgeOfLayerSeven) {
    EditorFixture editor;
    addTile(editor, 7, 1, 1);
    editor.layer(7).selectButton->click();
    const ui::Bitmap& board = editor.form->plocha.picture();
    // Top-left corner at (14, -14): the left edge reaches row 0, the top edge is off the board.
    EXPECT_EQ(board.pixel(14, 0), ui::clFuchsia);
    EXPECT_EQ(board.pixel(13, 0), ui::clFuchsia);
    EXPECT_EQ(board.pixel(20, 0), ui::clBlack);
    EXPECT_EQ(board.pixel(20, 10), ui::clFuchsia); // bottom edge at 2 * 13 - 2 - 14 = 10
    EXPECT_EQ(board.pixel(38, 5), ui::clFuchsia);  // right edge at 2 * 13 - 2 + 14 = 38
}

TEST(DrawTileOutline, EachLayerSitsTwoPixelsRightAndUpOfTheOneBelow) {
    const auto outlineOf = [](int layer) {
        EditorFixture editor;
        addTile(editor, layer, 3, 3);
        editor.layer(3).selectButton->click();
        return pixelsOfColour(editor.form->plocha.picture(), editor.form->layerColours[layer - 1]);
    };
    const Points first = outlineOf(1);
    Points shifted;
    for (const auto& [x, y] : first) {
        if (y - 2 >= 0) {
            shifted.insert({x + 2, y - 2});
        }
    }
    EXPECT_EQ(outlineOf(2), shifted);

    // With both layers filled, layer 2 is drawn last and wins where the outlines cross.
    EditorFixture both;
    addTile(both, 1, 3, 3);
    addTile(both, 2, 3, 3);
    both.layer(3).selectButton->click();
    EXPECT_EQ(pixelsOfColour(both.form->plocha.picture(), ui::clAqua), shifted);
}

TEST(InvertCursorFrame, TwiceRestoresTheBoardAlsoOverOutlines) {
    EditorFixture editor;
    addTile(editor, 1, 1, 1);
    addTile(editor, 1, 3, 2);
    redraw(*editor.form);
    TForm1& form = *editor.form;
    const ui::Bitmap before = form.plocha.picture();
    form.invertCursorFrame(2, 1);
    EXPECT_NE(form.plocha.picture(), before);
    // The frame at (2, 1) of layer 1 covers (15, -2) to (39, 22) inclusive; it also crosses
    // the outline of the tile at (3, 2), which the second inversion must bring back.
    EXPECT_EQ(form.plocha.picture().pixel(30, 5), ui::clWhite);
    EXPECT_EQ(form.plocha.picture().pixel(39, 5), ui::clWhite);
    EXPECT_EQ(form.plocha.picture().pixel(40, 5), ui::clBlack);
    EXPECT_EQ(form.plocha.picture().pixel(14, 5), before.pixel(14, 5));
    form.invertCursorFrame(2, 1);
    EXPECT_EQ(form.plocha.picture(), before);
}

TEST(InvertCursorFrame, InvertsTheBlockOfTwoByTwoCellsShiftedByTheLayer) {
    struct Case {
        int layer;
        int x, y;
        int left, top, right, bottom; // inclusive, before clipping
    };
    const Case cases[] = {
        {1, 1, 1, 2, -2, 26, 22},        {4, 3, 2, 34, 5, 58, 29},
        {7, 1, 1, 14, -14, 38, 10},      {1, 30, 18, 379, 219, 403, 243},
        {2, 32, 20, 407, 243, 431, 267}, // clipped at the right and bottom
    };
    for (const Case& c : cases) {
        EditorFixture editor;
        editor.layer(c.layer).selectButton->click(); // a black board, the frame off
        editor.form->invertCursorFrame(c.x, c.y);
        Points expected;
        addBlock(expected, c.left, c.top, std::min(c.right, 415), std::min(c.bottom, 259));
        EXPECT_EQ(pixelsOfColour(editor.form->plocha.picture(), ui::clWhite), expected)
            << "layer " << c.layer << " cell " << c.x << "," << c.y;
    }
}

TEST(SelectButton, ARedrawShowsNoCursorFrameUntilTheNextBlink) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    addTile(editor, 1, 5, 5);
    addTile(editor, 2, 2, 2);
    form.plocha.mouseMove(20, 20); // cursor to (2, 2) with the frame shown
    ASSERT_TRUE(form.cursorShown);
    redraw(form);
    EXPECT_FALSE(form.cursorShown);
    EXPECT_TRUE(pixelsOfColour(form.plocha.picture(), ui::clWhite).empty());
    EXPECT_EQ(testing::visiblePart(form.plocha.picture()), testing::referenceBoard(form));
    form.casovani.tick();
    EXPECT_TRUE(form.cursorShown);
    EXPECT_EQ(testing::visiblePart(form.plocha.picture()), testing::referenceBoard(form));
    // The frame inverts the outlines it crosses as well as the background.
    EXPECT_EQ(form.plocha.picture().pixel(20, 20), ui::clWhite);
    EXPECT_EQ(form.plocha.picture().pixel(16, 20), ui::clRed); // layer 2's left edge, aqua
    EXPECT_EQ(form.plocha.picture().pixel(16, 9), ui::clAqua); // above the frame
}

TEST(DrawTileOutline, ATileLeftOfTheBoardShowsOnlyItsRightEdge) {
    EditorFixture editor;
    addTile(editor, 1, -1, 3);
    redraw(*editor.form);
    // Right edge at (0 * 13 - 2 + 2) = 0, two pixels wide: only column 0 is on the board, down
    // to the end of the bottom edge at row 48.
    Points expected;
    addBlock(expected, 0, 23, 0, 48);
    EXPECT_EQ(pixelsOfColour(editor.form->plocha.picture(), ui::clYellow), expected);
}

TEST(DrawTileOutline, DrawsUnderAShownCursorFrameWithoutDisturbingIt) {
    EditorFixture editor;
    TForm1& form = *editor.form; // cursor frame shown at (1, 1) after creation
    ASSERT_NE(form.model.addTile(form.model.currentLayer, 1, 1), nullptr);
    form.drawTileOutline(1, 1, ui::clYellow, true);
    form.casovani.tick(); // takes the frame off
    EditorFixture reference;
    addTile(reference, 1, 1, 1);
    redraw(*reference.form);
    EXPECT_EQ(pixelsOfColour(form.plocha.picture(), ui::clYellow),
              pixelsOfColour(reference.form->plocha.picture(), ui::clYellow));
}

TEST(HideToggle, HidesAndShowsALayerAndKeepsItCurrent) {
    EditorFixture editor;
    addTile(editor, 1, 1, 1);
    addTile(editor, 2, 5, 5);
    redraw(*editor.form);
    const ui::Bitmap shown = editor.form->plocha.picture();
    ui::SpeedButton& hide = *editor.layer(1).hideToggle;

    hide.click();
    EXPECT_TRUE(hide.flat);
    EXPECT_TRUE(TForm1::isHidden(editor.layer(1)));
    EXPECT_EQ(editor.form->model.currentLayer, &editor.layer(1));
    EXPECT_FALSE(editor.layer(1).selectButton->enabled);
    EXPECT_TRUE(pixelsOfColour(editor.form->plocha.picture(), ui::clYellow).empty());
    EXPECT_FALSE(pixelsOfColour(editor.form->plocha.picture(), ui::clAqua).empty());

    hide.click();
    EXPECT_FALSE(hide.flat);
    EXPECT_EQ(editor.form->plocha.picture(), shown);
}

TEST(SelectButton, MakesItsLayerCurrentAndReleasesThePreviousButton) {
    EditorFixture editor;
    editor.layer(4).selectButton->click();
    EXPECT_EQ(editor.form->model.currentLayer, &editor.layer(4));
    EXPECT_EQ(editor.form->layerShift, 8);
    EXPECT_FALSE(editor.form->cursorShown);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(editor.layer(n).selectButton->enabled, n != 4) << n;
        EXPECT_EQ(editor.layer(n).selectButton->flat, n == 4) << n;
    }
}

} // namespace
} // namespace tilvard::editor
