/*
 * Maps the board's view to a painter, the outline one being a stateless object shared by its
 * callers, and draws the free-tile mark.
 */
#include "editor/board_painter.h"

namespace tilvard::editor {
namespace {

class OutlinePainter final : public BoardPainter {
public:
    void paintTile(ui::Canvas& canvas, const TilePaint& tile) const override {
        drawTileOutlineAt(canvas, tile.x, tile.y, tile.shift, tile.origin, tile.colour,
                          tile.current, tile.cellSize);
    }
};

} // namespace

const BoardPainter& outlinePainter() {
    static const OutlinePainter painter;
    return painter;
}

const BoardPainter& painterFor(BoardView view) {
    return view == BoardView::filled ? filledPainter() : outlinePainter();
}

void drawFreeMarkAt(ui::Canvas& canvas, const TilePaint& tile) {
    const int c = tile.cellSize;
    // With cellSize 20, x 3, shift 4 and origin 0, left is 40 + 4 + 20 - 5 = 59.
    const int left = tile.origin.x + (tile.x - 1) * c + tile.shift + c - 5;
    const int top = tile.origin.y + (tile.y - 1) * c - tile.shift + c - 5;
    canvas.pen.style = ui::PenStyle::Clear;
    canvas.pen.mode = ui::PenMode::Copy;
    canvas.brush = {ui::BrushStyle::Solid, kFreeColour};
    canvas.fillRectangle(left, top, left + 9, top + 9);
    // invertCursorFrame sets neither brush nor mode, so without this black brush and not-xor mode
    // the next blink would paint over tiles instead of inverting them.
    canvas.brush = {ui::BrushStyle::Solid, ui::clBlack};
    canvas.pen.mode = ui::PenMode::NotXor;
}

} // namespace tilvard::editor
