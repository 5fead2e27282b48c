#pragma once

#include "ui/bitmap.h"

namespace tilvard::ui {

enum class PenStyle { Solid, Clear };
// Copy paints the pen or brush colour; NotXor paints NOT (pixel XOR colour), so with a black
// brush it inverts, and painting the same area twice restores it.
enum class PenMode { Copy, NotXor };
enum class BrushStyle { Solid, Clear };

struct Pen {
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
    int width = 1;
    Colour colour = clBlack;
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour = clWhite;
};

// Drawing on a bitmap with a pen, a brush and a current position. Everything is clipped to
// the bitmap. The pen mode is the raster operation of both lines and filled rectangles.
class Canvas {
public:
    explicit Canvas(Bitmap& bitmap) : bitmap_(&bitmap) {}

    Pen pen;
    Brush brush;

    // A rectangle without outline (the pen's style must be Clear): the brush fills the pixels
    // x1 <= x < x2 - 1 and y1 <= y < y2 - 1, one pixel short of the right and bottom
    // coordinates. So (0, 0, w + 1, h + 1) fills a w x h bitmap exactly.
    void fillRectangle(int x1, int y1, int x2, int y2);

    void moveTo(int x, int y);
    // A line from the current position to (x, y), which becomes the current position; the end
    // point itself is not painted, so a closed path paints every corner once. A pen of width w
    // paints, at each point (px, py) of the line, the w x w pixels from (px - w/2, py - w/2);
    // a horizontal or vertical line paints each of its pixels once, also in NotXor mode.
    void lineTo(int x, int y);

private:
    // Paints the pixels x1 <= x < x2, y1 <= y < y2 that lie on the bitmap, in the pen's mode.
    void paintBlock(int x1, int y1, int x2, int y2, Colour colour);
    // Paints the pen's square at every point of the block from (firstX, firstY) to
    // (lastX, lastY), each pixel once.
    void paintBand(int firstX, int lastX, int firstY, int lastY);
    void paintSlantedLine(int x, int y);

    Bitmap* bitmap_;
    int penX_ = 0;
    int penY_ = 0;
};

} // namespace tilvard::ui
