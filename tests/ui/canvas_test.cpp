/*
 * Tests drawing and resizing on bitmaps of a few pixels. The drawing tests mostly paint through a
 * Canvas, collect the coordinates that no longer have the background colour, and compare them with
 * a set built from rectangular blocks. Such a comparison shows where paint landed but not its
 * colour, so tests that care about colour read single pixels instead.
 */
#include "ui/canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tilvard::ui {
namespace {

using Points = std::set<std::pair<int, int>>;

// The default background relies on a new bitmap being black. Black paint in copy mode would
// therefore go unnoticed, which is why the copy-mode tests draw in red.
Points paintedPixels(const Bitmap& bitmap, Colour background = clBlack) {
    Points points;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixel(x, y) != background) {
                points.insert({x, y});
            }
        }
    }
    return points;
}

// Reversed corners give an empty set, since the loops then never run.
Points block(int x1, int y1, int x2, int y2) { // inclusive corners
    Points points;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            points.insert({x, y});
        }
    }
    return points;
}

TEST(FillRectangle, StopsOnePixelShortOfTheRightAndBottomCoordinates) {
    struct Case {
        int x1, y1, x2, y2;
        Points expected;
    };
    // The last painted column is x2 - 2 and the last row y2 - 2: corners (2, 1) and (5, 4) paint
    // columns 2 to 3 and rows 1 to 2.
    const Case cases[] = {
        {2, 1, 5, 4, block(2, 1, 3, 2)},
        {0, 0, 11, 9, block(0, 0, 9, 7)},  // (w + 1, h + 1) fills the whole bitmap
        {-3, -3, 2, 2, block(0, 0, 0, 0)}, // clipped at the top-left
        {8, 6, 40, 40, block(8, 6, 9, 7)}, // clipped at the bottom-right
        {4, 4, 5, 5, {}},                  // too small to cover a pixel
    };
    for (const Case& c : cases) {
        // A new bitmap for each case keeps earlier paint out of the comparison.
        Bitmap bitmap(10, 8);
        Canvas canvas(bitmap);
        canvas.pen.style = PenStyle::Clear;
        canvas.brush = {BrushStyle::Solid, clRed};
        canvas.fillRectangle(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(paintedPixels(bitmap), c.expected) << c.x1 << "," << c.y1;
    }
}

TEST(FillRectangle, NotXorWithABlackBrushInvertsAndRestores) {
    Bitmap bitmap(6, 6);
    bitmap.pixel(1, 1) = clYellow;
    bitmap.pixel(4, 4) = clBlue;
    const Bitmap before = bitmap;
    Canvas canvas(bitmap);
    // Not-xor with black inverts what is there: yellow turns blue and black turns white. The brush
    // fill follows the pen's mode although the pen itself is clear.
    canvas.pen = {PenStyle::Clear, PenMode::NotXor, 1, clBlack};
    canvas.brush = {BrushStyle::Solid, clBlack};
    canvas.fillRectangle(0, 0, 4, 4);
    EXPECT_EQ(bitmap.pixel(1, 1), clBlue);
    EXPECT_EQ(bitmap.pixel(0, 0), clWhite);
    EXPECT_EQ(bitmap.pixel(4, 4), clBlue); // outside the rectangle
    // Inverting the same area a second time brings back the first picture, so the whole bitmap can
    // be compared with the copy.
    canvas.fillRectangle(0, 0, 4, 4);
    EXPECT_EQ(bitmap, before);
}

TEST(LineTo, AClosedPathPaintsItsOutlineOnce) {
    struct Case {
        int width;
        PenMode mode;
        Points expected;
    };
    // The four sides share their corners, and the set keeps each shared point once.
    Points thin;
    for (const Points& side :
         {block(2, 1, 6, 1), block(6, 1, 6, 5), block(2, 5, 6, 5), block(2, 1, 2, 5)}) {
        thin.insert(side.begin(), side.end());
    }
    // A pen of width 2 also covers the pixel above or to the left of the path: the top side at y =
    // 1 fills rows 0 and 1.
    Points thick;
    for (const Points& side :
         {block(1, 0, 6, 1), block(5, 0, 6, 5), block(1, 4, 6, 5), block(1, 0, 2, 5)}) {
        thick.insert(side.begin(), side.end());
    }
    // A thin path in not-xor mode shows that no pixel is painted twice (it would fall back to
    // black); the thick path's segments overlap at the corners, so it is drawn in copy mode.
    for (const Case& c : {Case{1, PenMode::NotXor, thin}, Case{2, PenMode::Copy, thick}}) {
        Bitmap bitmap(10, 8);
        Canvas canvas(bitmap);
        canvas.pen = {PenStyle::Solid, c.mode, c.width, clBlack};
        // Black copied onto the black bitmap would leave nothing for paintedPixels to find.
        if (c.mode == PenMode::Copy) {
            canvas.pen.colour = clRed;
        }
        canvas.moveTo(2, 1);
        canvas.lineTo(6, 1);
        canvas.lineTo(6, 5);
        canvas.lineTo(2, 5);
        // Each thin segment leaves out its end point, which the next one paints as its start.
        // Coming back to (2, 1) closes the outline, as the first segment has already painted that
        // corner.
        canvas.lineTo(2, 1);
        EXPECT_EQ(paintedPixels(bitmap), c.expected) << "width " << c.width;
    }
}

TEST(LineTo, AThickStraightLinePaintsEachPixelOnce) {
    Bitmap bitmap(10, 8);
    Canvas canvas(bitmap);
    canvas.pen = {PenStyle::Solid, PenMode::NotXor, 2, clBlack};
    canvas.moveTo(7, 3);
    canvas.lineTo(2, 3);
    // Both end columns, 2 and 7, are expected here, in rows 2 and 3. A pixel inverted twice would
    // be black again and missing from the set.
    EXPECT_EQ(paintedPixels(bitmap), block(2, 2, 7, 3));
}

TEST(LineTo, AClearPenOnlyMovesAndLinesAreClipped) {
    Bitmap bitmap(5, 5);
    Canvas canvas(bitmap);
    canvas.pen = {PenStyle::Clear, PenMode::Copy, 1, clRed};
    canvas.moveTo(0, 0);
    canvas.lineTo(4, 0);
    EXPECT_TRUE(paintedPixels(bitmap).empty());
    canvas.pen.style = PenStyle::Solid;
    canvas.moveTo(-10, 2);
    canvas.lineTo(20, 2);
    // This segment runs wholly outside the bitmap at x = 20, so it must add nothing to row 2.
    canvas.lineTo(20, -30);
    EXPECT_EQ(paintedPixels(bitmap), block(0, 2, 4, 2));
}

TEST(LineTo, DrawsSlantedLinesWithoutTheEndPoint) {
    Bitmap bitmap(5, 5);
    Canvas canvas(bitmap);
    canvas.pen = {PenStyle::Solid, PenMode::Copy, 1, clRed};
    canvas.moveTo(0, 0);
    canvas.lineTo(3, 3);
    EXPECT_EQ(paintedPixels(bitmap), (Points{{0, 0}, {1, 1}, {2, 2}}));
}

TEST(Bitmap, ResizingKeepsThePixelsThatStayInside) {
    Bitmap bitmap(3, 2);
    bitmap.pixel(2, 1) = clRed;
    bitmap.pixel(0, 0) = clBlue;
    bitmap.setSize(5, 4);
    EXPECT_EQ(bitmap.pixel(2, 1), clRed);
    EXPECT_EQ(bitmap.pixel(0, 0), clBlue);
    // Pixels gained by growing start out black.
    EXPECT_EQ(bitmap.pixel(4, 3), clBlack);
    bitmap.setSize(1, 1);
    EXPECT_EQ(bitmap.pixel(0, 0), clBlue);
    // Checks that the pixel storage shrinks along with the size, to 1 x 1 = 1 element.
    EXPECT_EQ(bitmap.pixels().size(), 1u);
}

} // namespace
} // namespace tilvard::ui
