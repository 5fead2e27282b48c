/*
 * Draws a layout in two passes over its tiles: the first finds the box around all of them, the
 * second paints them into a bitmap of that size plus the margins. Both passes place a tile with
 * blockOf, so a change there moves the box and the painting together.
 */
#include "sada/filled_picture.h"

#include "editor/board_picture.h"
#include "layout/ranges.h"
#include "ui/canvas.h"

#include <algorithm>
#include <limits>

namespace tilvard::sada {
namespace {

// The pixels of a tile's thin outline on the board, both corners included.
struct TileBlock {
    int left;
    int top;
    int right;
    int bottom;
};

// A tile spans two cells each way around its x and y, and the shift moves it right and up. If a
// cell were 10 pixels, a tile at x 3 with shift 0 would run from 19 to 38, and its neighbour at x
// 5 would start at 39.
TileBlock blockOf(const layout::TTile& tile, int shift) {
    const int c = editor::kBoardCellSize;
    return {(tile.x - 1) * c - 1 + shift, (tile.y - 1) * c - 1 - shift,
            (tile.x + 1) * c - 2 + shift, (tile.y + 1) * c - 2 - shift};
}

} // namespace

ui::Bitmap filledLayoutPicture(const layout::Model& model, int margin) {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            const TileBlock block = blockOf(tile, editor::layerShiftOf(layer.number));
            left = std::min(left, block.left);
            top = std::min(top, block.top);
            right = std::max(right, block.right);
            bottom = std::max(bottom, block.bottom);
        }
    }
    // Without tiles, left still holds the largest int and right the smallest, and the subtraction
    // below would overflow.
    if (left > right) {
        return ui::Bitmap(2 * margin, 2 * margin);
    }
    ui::Bitmap picture(right - left + 1 + 2 * margin, bottom - top + 1 + 2 * margin);
    ui::Canvas canvas(picture);
    // Moves the box so that its corner lands on the margin: with left 19 and margin 4, dx is -15
    // and the leftmost pixel falls on 4.
    const int dx = margin - left;
    const int dy = margin - top;
    for (const layout::TLayer& layer : layout::layers(model)) {
        const int shift = editor::layerShiftOf(layer.number);
        for (const layout::TTile& tile : layout::tiles(layer)) {
            const TileBlock block = blockOf(tile, shift);
            canvas.pen.style = ui::PenStyle::Clear;
            canvas.pen.mode = ui::PenMode::Copy;
            canvas.brush = {ui::BrushStyle::Solid, editor::layerColour(layer.number)};
            // fillRectangle stops one pixel short of its right and bottom coordinates.
            canvas.fillRectangle(block.left + dx, block.top + dy, block.right + dx + 2,
                                 block.bottom + dy + 2);
            // Drawn after the fill, which would otherwise cover it.
            editor::drawTileOutlineAt(canvas, tile.x, tile.y, shift, {dx, dy}, ui::clBlack, false);
        }
    }
    return picture;
}

} // namespace tilvard::sada
