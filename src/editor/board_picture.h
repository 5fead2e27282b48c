#pragma once

#include "layout/model.h"
#include "ui/bitmap.h"
#include "ui/canvas.h"
#include "ui/colour.h"

// The board's picture of a layout, shared by the editor and by programs that draw a layout as
// the editor does (pictures of layout files): every layer's tiles as rectangle outlines in the
// layer's colour, layer n drawn 2n pixels to the right and up, higher layers over lower ones.
namespace tilvard::editor {

// Pixels per grid cell on the board; a tile covers 2 x 2 cells.
inline constexpr int kBoardCellSize = 13;

// The colour of a layer's outlines, select-button number and swatch, by layer number 1..7.
// Precondition: 1 <= layerNumber <= layout::kLayerCount.
ui::Colour layerColour(int layerNumber);

// The colour of the frames that mark tiles on the board; no layer is drawn in it.
inline constexpr ui::Colour kMarkColour = ui::clWhite;

// The pixel shift of a layer's drawing: 2 x its number, to the right and up.
constexpr int layerShiftOf(int layerNumber) {
    return 2 * layerNumber;
}

// Where a board drawing puts cell (1, 1) of the bare grid: cell (x, y) of a layer with shift s
// starts at pixel (originX + (x - 1) * cellSize + s, originY + (y - 1) * cellSize - s).
struct BoardOrigin {
    int x = 0;
    int y = 0;
};

// One tile outline at cell (x, y): a closed path from (L, T) over (R, T), (R, B), (L, B), with
// o = 0 in the current look (pen width 2) and o = -1 in the other look (width 1), L = (x - 1)C
// + o + s, T = (y - 1)C + o - s, R = (x + 1)C - 2 + s, B = (y + 1)C - 2 - s, moved by the
// origin. Leaves the canvas in the board's resting state: pen style clear, mode not-xor.
void drawTileOutlineAt(ui::Canvas& canvas, int x, int y, int shift, BoardOrigin origin,
                       ui::Colour colour, bool currentLook, int cellSize = kBoardCellSize);

// The frame that marks the tile at cell (x, y): one rectangle outline of width 1 in kMarkColour,
// two pixels outside the tile's other-look outline on every side. Leaves the canvas as
// drawTileOutlineAt does.
void drawMarkFrameAt(ui::Canvas& canvas, int x, int y, int shift, BoardOrigin origin,
                     int cellSize = kBoardCellSize);

// Draws every layer of the model, all shown, bottom to top, each tile in chain order in the
// other (thin) look, except the layer numbered currentLayerNumber (0: none) in the current
// look. Draws over what the canvas holds; the background is the caller's.
void drawLayoutPicture(ui::Canvas& canvas, const layout::Model& model, int originX, int originY,
                       int currentLayerNumber = 0);

// A picture of the whole layout on black: as small as the outlines allow, with the given
// margin in pixels on every side. An empty layout gives a margin-sized black square.
ui::Bitmap layoutPicture(const layout::Model& model, int margin = 4);

} // namespace tilvard::editor
