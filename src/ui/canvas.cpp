/*
 * Draws filled rectangles and pen lines into a bitmap, clipped to its edges. Both end in
 * paintBlock, lines by way of paintBand, which widens them to the pen. Each lineTo starts at the
 * stored position and moves it to its own end, even when nothing is painted.
 */
#include "ui/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace tilvard::ui {

void Canvas::paintBlock(int x1, int y1, int x2, int y2, Colour colour) {
    const int left = std::max(x1, 0);
    const int top = std::max(y1, 0);
    const int right = std::min(x2, bitmap_->width());
    const int bottom = std::min(y2, bitmap_->height());
    // A block wholly beside the bitmap would give the fills a reversed range; an empty height just
    // skips the loop.
    if (left >= right) {
        return;
    }
    for (int y = top; y < bottom; ++y) {
        Colour* const first = bitmap_->row(y) + left;
        Colour* const last = bitmap_->row(y) + right;
        if (pen.mode == PenMode::Copy) {
            std::fill(first, last, colour);
        } else {
            // Painting a block twice in one colour restores its low 24 bits, as the inversions
            // cancel.
            for (Colour* pixel = first; pixel != last; ++pixel) {
                *pixel = ~(*pixel ^ colour) & 0x00FFFFFFu;
            }
        }
    }
}

void Canvas::fillRectangle(int x1, int y1, int x2, int y2) {
    if (brush.style != BrushStyle::Clear) {
        paintBlock(x1, y1, x2 - 1, y2 - 1, brush.colour);
    }
}

void Canvas::moveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::paintBand(int firstX, int lastX, int firstY, int lastY) {
    // At x = 5, width 3 covers columns 4 to 6 and width 2 covers 4 and 5.
    const int offset = pen.width / 2;
    paintBlock(firstX - offset, firstY - offset, lastX - offset + pen.width,
               lastY - offset + pen.width, pen.colour);
}

void Canvas::lineTo(int x, int y) {
    if (pen.style == PenStyle::Solid && (x != penX_ || y != penY_)) {
        if (y == penY_) {
            // The points from the start up to, not including, the end.
            const int first = x > penX_ ? penX_ : x + 1;
            // Going left from 5 to 2 paints 3 to 5.
            const int last = x > penX_ ? x - 1 : penX_;
            paintBand(first, last, y, y);
        } else if (x == penX_) {
            const int first = y > penY_ ? penY_ : y + 1;
            const int last = y > penY_ ? y - 1 : penY_;
            paintBand(x, x, first, last);
        } else {
            paintSlantedLine(x, y);
        }
    }
    moveTo(x, y);
}

// Bresenham's walk from the current position, stopping before the end point.
void Canvas::paintSlantedLine(int x, int y) {
    int px = penX_;
    int py = penY_;
    const int dx = std::abs(x - px);
    const int dy = -std::abs(y - py);
    const int stepX = px < x ? 1 : -1;
    const int stepY = py < y ? 1 : -1;
    int error = dx + dy;
    while (px != x || py != y) {
        paintBand(px, px, py, py);
        // Both tests use this one value, so a single pass can step diagonally.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += stepX;
        }
        if (twice <= dx) {
            error += dx;
            py += stepY;
        }
    }
}

} // namespace tilvard::ui
