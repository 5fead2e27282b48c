#include "Unit1.h"
#include "editor/board_picture.h"
#include "layout/ranges.h"

#include <algorithm>

// The board shows every visible layer's tiles as outlines in the layer's colour, each layer
// 2 pixels further right and up than the one below, the current layer with a thicker line.
// Between operations the canvas is left with a clear pen in not-xor mode and a solid black
// brush, so a filled rectangle inverts what it covers: that is how the cursor frame is shown
// and taken off without redrawing the board.
//
// The view offset moves the whole drawing by whole cells: cell (x, y) is drawn where cell
// (x - viewX, y - viewY) is at the start view, tiles, marks and the cursor frame alike.
namespace tilvard::editor {

void TForm1::drawTileOutline(int x, int y, ui::Colour colour, bool currentLook) {
    // A tile added in the filled view may lie under tiles of higher layers, and an add changes
    // which tiles are free: there only a full redraw shows the board right.
    if (view_ != BoardView::outline || highlightFree_) {
        redrawBoard();
        return;
    }
    ui::Canvas& canvas = plocha.canvas();
    if (cursorShown) {
        invertCursorFrame(x, y);
    }
    const int c = cellSize;
    drawTileOutlineAt(canvas, x, y, layerShift, {-viewX_ * c, -viewY_ * c}, colour, currentLook, c);
    if (cursorShown) {
        invertCursorFrame(x, y);
    }
}

void TForm1::invertCursorFrame(int x, int y) {
    // The cursor cell has no upper bound while a button is held, so the corners are computed
    // wide and clamped to a little beyond the bitmap, where clipping gives the same pixels.
    const auto corner = [](std::int64_t cell, int offset, std::int64_t c, int s) {
        const std::int64_t limit = 1 << 20;
        return static_cast<int>(std::clamp((cell + offset) * c + s, -limit, limit));
    };
    const std::int64_t c = cellSize;
    const int s = layerShift;
    const std::int64_t column = std::int64_t{x} - viewX_;
    const std::int64_t row = std::int64_t{y} - viewY_;
    plocha.canvas().fillRectangle(corner(column, -1, c, s), corner(row, -1, c, -s),
                                  corner(column, 1, c, s), corner(row, 1, c, -s));
}

void TForm1::selectButtonClick(ui::SpeedButton& sender) {
    ui::Canvas& canvas = plocha.canvas();
    canvas.pen.mode = ui::PenMode::Copy;
    canvas.pen.style = ui::PenStyle::Clear;
    canvas.brush = {ui::BrushStyle::Solid, ui::clBlack};
    canvas.fillRectangle(0, 0, plocha.width + 1, plocha.height + 1);

    if (model.currentLayer != nullptr && model.currentLayer->selectButton != nullptr) {
        model.currentLayer->selectButton->enabled = true;
        model.currentLayer->selectButton->flat = false;
    }
    sender.enabled = false;
    sender.flat = true;
    if (layout::TLayer* selected = model.layer(sender.tag); selected != nullptr) {
        model.currentLayer = selected;
    }

    cursorShown = false;
    for (const layout::TLayer& layer : layout::layers(model)) {
        if (isHidden(layer)) {
            continue;
        }
        layerShift = static_cast<std::uint8_t>(layerShiftOf(layer.number));
        for (const layout::TTile& tile : layout::tiles(layer)) {
            paintTile(tile, layer);
        }
    }
    if (highlightFree_) {
        drawFreeFrames();
    }
    const int c = cellSize;
    for (const solver::TilePlace& mark : marks_) {
        const layout::TLayer* layer = model.layer(mark.layer);
        if (layer != nullptr && !isHidden(*layer)) {
            drawMarkFrameAt(canvas, mark.x, mark.y, layerShiftOf(mark.layer),
                            {-viewX_ * c, -viewY_ * c}, c);
        }
    }
    layerShift = static_cast<std::uint8_t>(layerShiftOf(model.currentLayer->number));
    drawEditingOverlay();
    canvas.pen.mode = ui::PenMode::NotXor;
}

// The tile as the view's painter draws it; the board is drawn without the cursor frame, so
// in the outline view this is drawTileOutline.
void TForm1::paintTile(const layout::TTile& tile, const layout::TLayer& layer) {
    const int c = cellSize;
    const TilePaint paint{tile.x,
                          tile.y,
                          layerShift,
                          {-viewX_ * c, -viewY_ * c},
                          colourOf(layer),
                          &layer == model.currentLayer,
                          c};
    painterFor(view_).paintTile(plocha.canvas(), paint);
}

// The tiles free in the whole layout, on the layers shown.
void TForm1::drawFreeFrames() {
    const int c = cellSize;
    for (const layout::TLayer& layer : layout::layers(model)) {
        if (isHidden(layer)) {
            continue;
        }
        for (const layout::TTile& tile : layout::tiles(layer)) {
            if (layout::isFree(tile)) {
                drawFreeMarkAt(plocha.canvas(), {tile.x,
                                                 tile.y,
                                                 layerShiftOf(layer.number),
                                                 {-viewX_ * c, -viewY_ * c},
                                                 colourOf(layer),
                                                 false,
                                                 c});
            }
        }
    }
}

void TForm1::hideToggleClick(ui::SpeedButton& sender) {
    sender.flat = !sender.flat;
    // What is not shown is not edited: Delete, the arrows, X, Y and the clipboard would
    // otherwise act on tiles the user cannot see.
    dropHiddenFromSelection();
    model.currentLayer->selectButton->click();
}

void TForm1::casovaniTimer() {
    cursorShown = !cursorShown;
    invertCursorFrame(cursorX, cursorY);
}

void TForm1::redrawBoard() {
    model.currentLayer->selectButton->click();
}

void TForm1::panView(int dx, int dy) {
    deliver([this, dx, dy] { moveView(dx, dy); });
}

void TForm1::moveView(int dx, int dy) {
    if (buttonHeld || model.firstLayer == nullptr) {
        return;
    }
    // The view stops where the positions end: the top-left cell shown is at least the first
    // position, and the last whole cell shown at most the last cell a tile at the last
    // position covers.
    const auto clampView = [this](int view, int shownLength) {
        const int shownCells = std::max(shownLength / static_cast<int>(cellSize), 1);
        const int last = std::max(layout::kMaxPosition + 1 - shownCells, layout::kMinPosition - 1);
        return std::clamp(view, layout::kMinPosition - 1, last);
    };
    const int newX = clampView(viewX_ + std::clamp(dx, -1000, 1000), plocha.width);
    const int newY = clampView(viewY_ + std::clamp(dy, -1000, 1000), plocha.height);
    if (newX == viewX_ && newY == viewY_) {
        return;
    }
    viewX_ = newX;
    viewY_ = newY;
    redrawBoard();
}

void TForm1::resetView() {
    deliver([this] { moveView(-viewX_, -viewY_); });
}

} // namespace tilvard::editor
