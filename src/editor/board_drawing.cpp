#include "Unit1.h"

#include <algorithm>

// The board shows every visible layer's tiles as outlines in the layer's colour, each layer
// 2 pixels further right and up than the one below, the current layer with a thicker line.
// Between operations the canvas is left with a clear pen in not-xor mode and a solid black
// brush, so a filled rectangle inverts what it covers: that is how the cursor frame is shown
// and taken off without redrawing the board.
namespace tilvard::editor {

void TForm1::drawTileOutline(int x, int y, ui::Colour colour, bool currentLook) {
    ui::Canvas& canvas = plocha.canvas();
    if (cursorShown) {
        invertCursorFrame(x, y);
    }
    canvas.pen = {ui::PenStyle::Solid, ui::PenMode::Copy, currentLook ? 2 : 1, colour};

    const int c = cellSize;
    const int s = layerShift;
    const int offset = currentLook ? 0 : -1;
    const int left = (x - 1) * c + offset + s;
    const int top = (y - 1) * c + offset - s;
    const int right = (x + 1) * c - 2 + s;
    const int bottom = (y + 1) * c - 2 - s;
    canvas.moveTo(left, top);
    canvas.lineTo(right, top);
    canvas.lineTo(right, bottom);
    canvas.lineTo(left, bottom);
    canvas.lineTo(left, top);

    canvas.pen.style = ui::PenStyle::Clear;
    canvas.pen.mode = ui::PenMode::NotXor;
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
    plocha.canvas().fillRectangle(corner(x, -1, c, s), corner(y, -1, c, -s), corner(x, 1, c, s),
                                  corner(y, 1, c, -s));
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
    for (layout::TLayer* layer = model.firstLayer; layer != nullptr; layer = layer->upper) {
        if (isHidden(*layer)) {
            continue;
        }
        layerShift = static_cast<std::uint8_t>(2 * layer->number);
        for (const layout::TTile* tile = layer->tiles; tile != nullptr; tile = tile->next) {
            drawTileOutline(tile->x, tile->y, colourOf(*layer), layer == model.currentLayer);
        }
    }
    layerShift = static_cast<std::uint8_t>(2 * model.currentLayer->number);
    canvas.pen.mode = ui::PenMode::NotXor;
}

void TForm1::hideToggleClick(ui::SpeedButton& sender) {
    sender.flat = !sender.flat;
    model.currentLayer->selectButton->click();
}

void TForm1::casovaniTimer() {
    cursorShown = !cursorShown;
    invertCursorFrame(cursorX, cursorY);
}

} // namespace tilvard::editor
