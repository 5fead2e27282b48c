#pragma once

#include "editor/board_painter.h"
#include "layout/model.h"

// The geometry of the editor's window as it grows: the board fills the client area in whole
// cells, the bitmap reaches as far beyond the board as it does at the start size, and a layout
// is shown whole when every pixel a painter covers for it lies on the board.
namespace tilvard::editor {

// The start size: the board at (32, 0), 393 x 233 pixels of its 416 x 260 bitmap, and the two
// status lines below the 425 x 233 area of the controls.
inline constexpr int kBoardLeft = 32;
inline constexpr int kStartBoardWidth = 393;
inline constexpr int kStartBoardHeight = 233;
inline constexpr int kBitmapMarginX = 416 - kStartBoardWidth;
inline constexpr int kBitmapMarginY = 260 - kStartBoardHeight;
inline constexpr int kStatusLines = 2;
inline constexpr int kStartClientWidth = kBoardLeft + kStartBoardWidth;
int startClientHeight();

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The board's size in a client area: the start size and as many whole cells more as fit (none
// for an area below the start size).
PixelSize boardSizeFor(PixelSize client, int cellSize = kBoardCellSize);
// The smallest client area whose board is at least `board` large: the start size and whole
// cells.
PixelSize clientSizeFor(PixelSize board, int cellSize = kBoardCellSize);
// The largest client area of whole cells from the start size within `room`; the start size
// when the room is smaller.
PixelSize largestClientWithin(PixelSize room, int cellSize = kBoardCellSize);

// What must lie on the board for the layout to be shown whole, at the start view: every cell
// its tiles cover, with the pixels that each layer's shift and the filled view's edge add to
// the right and below. Shifted upwards, a tile of the top row reaches above its cells, as the
// board has always drawn it; that part does not count. Empty for a layout without tiles.
PixelBox layoutFitBox(const layout::Model& model, int cellSize = kBoardCellSize);

// A view (the cell offset of the board's top-left) and the board size that show a box whole.
struct ViewFit {
    int viewX = 0;
    int viewY = 0;
    PixelSize board;
};
// The view that shows the box, the start view where the box lies right of and below the
// board's top-left corner there, and the smallest board that then shows all of it.
ViewFit viewToShow(const PixelBox& box, int cellSize = kBoardCellSize);
// The view that puts the box's top-left cell at the board's top-left, and the smallest board
// that then shows all of it.
ViewFit tightViewToShow(const PixelBox& box, int cellSize = kBoardCellSize);
// Whether the box lies whole on a board of that size at the view.
bool boxShown(const PixelBox& box, int viewX, int viewY, PixelSize board,
              int cellSize = kBoardCellSize);

} // namespace tilvard::editor
