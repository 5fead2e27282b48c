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

void drawFreeFrameAt(ui::Canvas& canvas, const TilePaint& tile) {
    const int c = tile.cellSize;
    const int left = tile.origin.x + (tile.x - 1) * c + tile.shift + 4;
    const int top = tile.origin.y + (tile.y - 1) * c - tile.shift + 4;
    const int right = tile.origin.x + (tile.x + 1) * c - 2 + tile.shift - 4;
    const int bottom = tile.origin.y + (tile.y + 1) * c - 2 - tile.shift - 4;
    canvas.pen = {ui::PenStyle::Solid, ui::PenMode::Copy, 2, kFreeColour};
    canvas.moveTo(left, top);
    canvas.lineTo(right, top);
    canvas.lineTo(right, bottom);
    canvas.lineTo(left, bottom);
    canvas.lineTo(left, top);
    canvas.pen.style = ui::PenStyle::Clear;
    canvas.pen.mode = ui::PenMode::NotXor;
}

} // namespace tilvard::editor
