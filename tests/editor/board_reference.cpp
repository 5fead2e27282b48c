/*
 * Builds the picture the board is expected to show by setting pixels directly, for comparison with
 * what the editor drew. referenceBoard paints the outlines layer by layer, then the tiles added
 * since the last redraw, then the frames of marked tiles and last the inverted cursor; later steps
 * cover or invert earlier pixels, so their order is part of the result. visiblePart cuts the
 * editor's own bitmap to the same size, so that the two can be compared whole.
 */
#include "board_reference.h"

#include "layout/ranges.h"

#include <algorithm>

namespace tilvard::testing {
namespace {

constexpr int kCell = 13;

// The inclusive rectangle [x1, x2] x [y1, y2], clipped to the bitmap, pixel by pixel.
template <typename Paint>
void forEachPixel(ui::Bitmap& bitmap, int x1, int y1, int x2, int y2, Paint paint) {
    for (int y = std::max(y1, 0); y <= std::min(y2, bitmap.height() - 1); ++y) {
        for (int x = std::max(x1, 0); x <= std::min(x2, bitmap.width() - 1); ++x) {
            paint(bitmap.pixel(x, y));
        }
    }
}

// A tile's outline: the ring of the given thickness just inside the inclusive rectangle from
// ((x - 1) * 13 - 1 + s, (y - 1) * 13 - 1 - s) to ((x + 1) * 13 - 2 + s, (y + 1) * 13 - 2 - s).
void paintOutline(ui::Bitmap& bitmap, int x, int y, int shift, int thickness, ui::Colour colour) {
    const int left = (x - 1) * kCell - 1 + shift;
    const int top = (y - 1) * kCell - 1 - shift;
    const int right = (x + 1) * kCell - 2 + shift;
    const int bottom = (y + 1) * kCell - 2 - shift;
    for (int py = std::max(top, 0); py <= std::min(bottom, bitmap.height() - 1); ++py) {
        for (int px = std::max(left, 0); px <= std::min(right, bitmap.width() - 1); ++px) {
            // The test uses the tile's own edges, not the clipped loop bounds, so a tile cut off
            // by the bitmap's border gets no false line along that border.
            const bool inner = px >= left + thickness && px <= right - thickness &&
                               py >= top + thickness && py <= bottom - thickness;
            if (!inner) {
                bitmap.pixel(px, py) = colour;
            }
        }
    }
}

} // namespace

ui::Bitmap visiblePart(const ui::Bitmap& board) {
    ui::Bitmap part(kVisibleWidth, kVisibleHeight);
    for (int y = 0; y < kVisibleHeight; ++y) {
        for (int x = 0; x < kVisibleWidth; ++x) {
            part.pixel(x, y) = board.pixel(x, y);
        }
    }
    return part;
}

ui::Bitmap referenceBoard(const editor::TForm1& form, const std::vector<Place>& addedSinceRedraw) {
    ui::Bitmap board(kVisibleWidth, kVisibleHeight);
    const layout::TLayer* const current = form.model.currentLayer;
    // The view offset moves everything by whole cells.
    const int viewX = form.viewX();
    const int viewY = form.viewY();
    for (const layout::TLayer& layer : layout::layers(form.model)) {
        if (layer.hideToggle->flat) {
            continue;
        }
        for (const layout::TTile& tile : layout::tiles(layer)) {
            paintOutline(board, tile.x - viewX, tile.y - viewY, 2 * layer.number,
                         &layer == current ? 2 : 1,
                         form.layerColours[static_cast<std::size_t>(layer.number - 1)]);
        }
    }
    // These outlines are 2 pixels thick whichever layer is current now, and the layer's hide
    // toggle is not consulted.
    for (const Place& added : addedSinceRedraw) {
        paintOutline(board, added.x - viewX, added.y - viewY, 2 * added.layer, 2,
                     form.layerColours[static_cast<std::size_t>(added.layer - 1)]);
    }
    // A marked tile's frame: a 1-pixel ring two pixels outside its thin outline, in white.
    for (const solver::TilePlace& mark : form.markedTiles()) {
        if (form.model.layer(mark.layer)->hideToggle->flat) {
            continue;
        }
        const int shift = 2 * mark.layer;
        // Tile 3,3 of layer 1 with no view offset gives a frame from x = 25 to 54, while its
        // outline runs from 27 to 52.
        const int left = (mark.x - viewX - 1) * kCell - 3 + shift;
        const int top = (mark.y - viewY - 1) * kCell - 3 - shift;
        const int right = (mark.x - viewX + 1) * kCell + shift;
        const int bottom = (mark.y - viewY + 1) * kCell - shift;
        for (int py = std::max(top, 0); py <= std::min(bottom, board.height() - 1); ++py) {
            for (int px = std::max(left, 0); px <= std::min(right, board.width() - 1); ++px) {
                if (px == left || px == right || py == top || py == bottom) {
                    board.pixel(px, py) = ui::clWhite;
                }
            }
        }
    }
    if (form.cursorShown) {
        const int shift = 2 * current->number;
        // Widened before the arithmetic so that a far-off cursor cannot overflow an int. The clamp
        // to 100000 either way still lies well outside the bitmap, so nothing is painted then.
        const auto x = static_cast<long long>(form.cursorX) - viewX;
        const auto y = static_cast<long long>(form.cursorY) - viewY;
        const auto clamp = [](long long value) {
            return static_cast<int>(std::clamp(value, -100000LL, 100000LL));
        };
        // Flipping the low 24 bits turns black into white and the other way round. A cursor at 3,3
        // on layer 1 covers 25 x 25 pixels, from 28,24 to 52,48.
        forEachPixel(board, clamp((x - 1) * kCell + shift), clamp((y - 1) * kCell - shift),
                     clamp((x + 1) * kCell + shift - 2), clamp((y + 1) * kCell - shift - 2),
                     [](ui::Colour& pixel) { pixel ^= 0x00FFFFFFu; });
    }
    return board;
}

} // namespace tilvard::testing
