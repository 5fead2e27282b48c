/*
 * Draws a layout's tiles as rectangle outlines. The two single-tile functions each set a complete
 * pen, trace one closed path and put the pen back to rest; drawLayoutPicture runs the outline one
 * over every layer and tile. layoutPicture first measures those outlines to size a bitmap, then
 * draws into it, so its corner arithmetic must change together with that of drawTileOutlineAt.
 */
#include "editor/board_picture.h"

#include "layout/limits.h"
#include "layout/ranges.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tilvard::editor {
namespace {

// Entry 0 belongs to layer 1. Too few entries would still compile and leave the last layers with a
// zero-initialised colour.
constexpr std::array<ui::Colour, layout::kLayerCount> kLayerColours = {
    ui::clYellow, ui::clAqua, ui::clBlue, ui::clRed, ui::clSilver, ui::clLime, ui::clFuchsia};

void drawRectanglePath(ui::Canvas& canvas, int left, int top, int right, int bottom) {
    canvas.moveTo(left, top);
    canvas.lineTo(right, top);
    canvas.lineTo(right, bottom);
    canvas.lineTo(left, bottom);
    canvas.lineTo(left, top);
}

// Width and colour keep the values of the last drawing, so code that draws next must set them
// itself.
void restPen(ui::Canvas& canvas) {
    canvas.pen.style = ui::PenStyle::Clear;
    canvas.pen.mode = ui::PenMode::NotXor;
}

} // namespace

ui::Colour layerColour(int layerNumber) {
    return kLayerColours[static_cast<std::size_t>(layerNumber - 1)];
}

void drawTileOutlineAt(ui::Canvas& canvas, int x, int y, int shift, BoardOrigin origin,
                       ui::Colour colour, bool currentLook, int cellSize) {
    canvas.pen = {ui::PenStyle::Solid, ui::PenMode::Copy, currentLook ? 2 : 1, colour};
    const int c = cellSize;
    // Only the left and top edges depend on the look. At cell (1, 1) with cell size 13, shift 2
    // and origin 0, the left edge is at 1 when thin and at 2 when current, while the right edge is
    // at 26 in both.
    const int offset = currentLook ? 0 : -1;
    drawRectanglePath(canvas, origin.x + (x - 1) * c + offset + shift,
                      origin.y + (y - 1) * c + offset - shift, origin.x + (x + 1) * c - 2 + shift,
                      origin.y + (y + 1) * c - 2 - shift);
    restPen(canvas);
}

void drawMarkFrameAt(ui::Canvas& canvas, int x, int y, int shift, BoardOrigin origin,
                     int cellSize) {
    canvas.pen = {ui::PenStyle::Solid, ui::PenMode::Copy, 1, kMarkColour};
    const int c = cellSize;
    drawRectanglePath(canvas, origin.x + (x - 1) * c - 3 + shift,
                      origin.y + (y - 1) * c - 3 - shift, origin.x + (x + 1) * c + shift,
                      origin.y + (y + 1) * c - shift);
    restPen(canvas);
}

void drawLayoutPicture(ui::Canvas& canvas, const layout::Model& model, int originX, int originY,
                       int currentLayerNumber) {
    for (const layout::TLayer& layer : layout::layers(model)) {
        const bool current = layer.number == currentLayerNumber;
        for (const layout::TTile& tile : layout::tiles(layer)) {
            drawTileOutlineAt(canvas, tile.x, tile.y, layerShiftOf(layer.number),
                              {originX, originY}, layerColour(layer.number), current);
        }
    }
}

ui::Bitmap layoutPicture(const layout::Model& model, int margin) {
    const int c = kBoardCellSize;
    // The extremes are swapped on purpose: the first tile replaces all four, and without any tile
    // left stays greater than right, which is the test for an empty layout below.
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
    for (const layout::TLayer& layer : layout::layers(model)) {
        const int s = layerShiftOf(layer.number);
        for (const layout::TTile& tile : layout::tiles(layer)) {
            // The thin outline paints the pixels from (L, T) to (R, B), both included.
            left = std::min(left, (tile.x - 1) * c - 1 + s);
            top = std::min(top, (tile.y - 1) * c - 1 - s);
            right = std::max(right, (tile.x + 1) * c - 2 + s);
            bottom = std::max(bottom, (tile.y + 1) * c - 2 - s);
        }
    }
    if (left > right) {
        return ui::Bitmap(2 * margin, 2 * margin);
    }
    // The + 1 counts both end pixels. A single tile at (1, 1) in layer 1 spans 1 to 26, so it is
    // 26 pixels wide, and 34 with a margin of 4.
    ui::Bitmap picture(right - left + 1 + 2 * margin, bottom - top + 1 + 2 * margin);
    ui::Canvas canvas(picture);
    // This origin moves the leftmost and topmost outline pixels onto the margin. No current layer
    // is passed, because the bounds were measured for the thin look.
    drawLayoutPicture(canvas, model, margin - left, margin - top);
    return picture;
}

} // namespace tilvard::editor
