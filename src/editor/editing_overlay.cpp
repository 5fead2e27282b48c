#include "Unit1.h"
#include "editor/board_picture.h"
#include "layout/limits.h"

#include <algorithm>

// What the operations on many tiles draw over the board at every redraw: the symmetry axes,
// a frame inside every selected tile, and the preview of the gesture under way (the selecting
// rectangle, the moved selection, the tiles a fill or a waiting paste would place).
namespace tilvard::editor {
namespace {

constexpr ui::Colour kSelectionColour = ui::rgb(255, 140, 0);
constexpr ui::Colour kPreviewColour = ui::rgb(255, 160, 200);
constexpr ui::Colour kAxisColour = ui::rgb(150, 150, 255);

void rectanglePath(ui::Canvas& canvas, int left, int top, int right, int bottom) {
    canvas.moveTo(left, top);
    canvas.lineTo(right, top);
    canvas.lineTo(right, bottom);
    canvas.lineTo(left, bottom);
    canvas.lineTo(left, top);
}

// Far-off cells are drawn as far off pixels; clamping keeps the products in range.
int pixel(long long value) {
    return static_cast<int>(std::clamp(value, -100000LL, 100000LL));
}

} // namespace

void TForm1::drawEditingOverlay() {
    ui::Canvas& canvas = plocha.canvas();
    const int c = cellSize;
    const int originX = -viewX() * c;
    const int originY = -viewY() * c;
    const auto tileLeft = [&](int x, int shift) { return pixel(originX + (x - 1LL) * c + shift); };
    const auto tileTop = [&](int y, int shift) { return pixel(originY + (y - 1LL) * c - shift); };
    const auto shown = [this](int layerNumber) {
        const layout::TLayer* layer = model.layer(layerNumber);
        return layer != nullptr && !isHidden(*layer);
    };

    const int current = layerShiftOf(model.currentLayer->number);
    if (editing_.axes.symmetry != Symmetry::off) {
        canvas.pen = {ui::PenStyle::Solid, ui::PenMode::Copy, 1, kAxisColour};
        // The axis at (s + 2) / 2 cells lies s * C / 2 pixels from the left edge of cell 1.
        if (editing_.axes.mirrorsX()) {
            const int x =
                pixel(originX + editing_.axes.sumX * static_cast<long long>(c) / 2 + current);
            canvas.moveTo(x, 0);
            canvas.lineTo(x, plocha.height);
        }
        if (editing_.axes.mirrorsY()) {
            const int y =
                pixel(originY + editing_.axes.sumY * static_cast<long long>(c) / 2 - current);
            canvas.moveTo(0, y);
            canvas.lineTo(plocha.width, y);
        }
    }

    // A selected tile gets a frame three pixels inside its outline, in its layer's shift.
    canvas.pen = {ui::PenStyle::Solid, ui::PenMode::Copy, 2, kSelectionColour};
    for (const TileAt& tile : editing_.selection) {
        if (shown(tile.layer)) {
            const int s = layerShiftOf(tile.layer);
            rectanglePath(canvas, tileLeft(tile.x, s) + 3, tileTop(tile.y, s) + 3,
                          tileLeft(tile.x + 2, s) - 5, tileTop(tile.y + 2, s) - 5);
        }
    }

    TileList preview;
    const int dx = cursorX - editing_.anchorX;
    const int dy = cursorY - editing_.anchorY;
    switch (editing_.gesture) {
    case BoardGesture::selecting: {
        const CellRect cells =
            CellRect::spanning(editing_.anchorX, editing_.anchorY, cursorX, cursorY);
        canvas.pen = {ui::PenStyle::Solid, ui::PenMode::Copy, 1, kSelectionColour};
        rectanglePath(canvas, tileLeft(cells.left, current) - 1, tileTop(cells.top, current) - 1,
                      tileLeft(cells.right + 2, current), tileTop(cells.bottom + 2, current));
        break;
    }
    case BoardGesture::movingSelection:
        for (const TileAt& tile : editing_.selection) {
            preview.push_back({tile.layer, tile.x + dx, tile.y + dy});
        }
        break;
    case BoardGesture::filling:
        preview = fillRect(tilesOf(model), model.currentLayer->number, editing_.anchorX,
                           editing_.anchorY, cursorX, cursorY)
                      .placed;
        break;
    case BoardGesture::placingPaste:
    case BoardGesture::none:
        break;
    }
    if (editing_.pendingPaste) {
        preview = placeClip(*editing_.pendingPaste, cursorX, cursorY, model.currentLayer->number);
    }
    canvas.pen = {ui::PenStyle::Solid, ui::PenMode::Copy, 1, kPreviewColour};
    for (const TileAt& tile : preview) {
        if (tile.layer >= 1 && tile.layer <= layout::kLayerCount) {
            const int s = layerShiftOf(tile.layer);
            rectanglePath(canvas, tileLeft(tile.x, s), tileTop(tile.y, s),
                          tileLeft(tile.x + 2, s) - 2, tileTop(tile.y + 2, s) - 2);
        }
    }
    canvas.pen.style = ui::PenStyle::Clear;
    canvas.pen.mode = ui::PenMode::NotXor;
}

} // namespace tilvard::editor
