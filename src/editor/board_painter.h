#pragma once

#include "editor/board_picture.h"
#include "layout/model.h"
#include "ui/canvas.h"
#include "ui/colour.h"

// The painters of the board's tiles. The board's view chooses one: the outline view, where a
// tile is a rectangle outline in its layer's colour (the editor's look from the start), or the
// filled view, where it is a solid block with a light face and a shaded edge, so that a pile
// of layers reads as one. Both put a tile on the same cells with the same layer shift, so the
// cursor frame, the clicks and the marks are the same in either.
namespace tilvard::editor {

enum class BoardView { outline, filled };

// One tile as the board draws it: cell (x, y) of a layer shifted by `shift` pixels (right and
// up), moved by the origin, in the layer's colour, in the current layer's look or the other.
struct TilePaint {
    int x = 0;
    int y = 0;
    int shift = 0;
    BoardOrigin origin;
    ui::Colour colour = ui::clBlack;
    bool current = false;
    int cellSize = kBoardCellSize;
};

// The pixels a painter may cover, both corners included.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < left || bottom < top; }
};

class BoardPainter {
public:
    virtual ~BoardPainter() = default;
    // Paints one tile over what the canvas holds. Leaves the canvas in the board's resting
    // state: pen style clear, mode not-xor.
    virtual void paintTile(ui::Canvas& canvas, const TilePaint& tile) const = 0;
};

// The outline painter: drawTileOutlineAt.
const BoardPainter& outlinePainter();
// The filled painter. Each tile is three layers of paint: the edge, the tile's block moved 2
// pixels left and down (where the layer below would lie), in the colour darkened; the face,
// 2C - 2 pixels square from ((x - 1)C + s, (y - 1)C - s), in the colour lightened; and a
// border round the face, 2 pixels of the layer's own colour for the current layer, 1 pixel of
// the colour darkened for the others, whose faces are also a little darker. Drawn bottom layer
// first, the edges of lower tiles show below and left of the tiles over them.
const BoardPainter& filledPainter();
const BoardPainter& painterFor(BoardView view);

// The colours of the filled view for a layer colour.
ui::Colour filledFaceColour(ui::Colour layerColour, bool current);
ui::Colour filledEdgeColour(ui::Colour layerColour);
ui::Colour filledBorderColour(ui::Colour layerColour, bool current);

// The mark of a tile free in the whole layout: a filled square of 8 x 8 pixels in kFreeColour
// in the middle of the tile's face (from ((x - 1)C + s + C - 5, (y - 1)C - s + C - 5)), the
// same in both views; a square, where the selection and the live check's marks are frames.
// Leaves the canvas as the painters do.
inline constexpr ui::Colour kFreeColour = ui::rgb(0, 176, 0);
void drawFreeMarkAt(ui::Canvas& canvas, const TilePaint& tile);

} // namespace tilvard::editor
