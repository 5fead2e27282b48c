/*
 * Paints a tile as three solid rectangles, edge, border and face, each covering part of the one
 * before, so their order matters. All three shades are blended from the layer's colour. The
 * painter holds no state, so one shared instance serves every caller.
 */
#include "editor/board_painter.h"

namespace tilvard::editor {
namespace {

// Each channel moved towards `target` by weight / 256.
ui::Colour blend(ui::Colour colour, ui::Colour target, int weight) {
    // For weights 0 to 256 the result stays between the two channels, so the cast loses nothing:
    // 100 towards 255 by 150 gives 100 + 90 = 190.
    const auto mix = [weight](int from, int to) {
        return static_cast<std::uint8_t>(from + (to - from) * weight / 256);
    };
    return ui::rgb(mix(ui::redOf(colour), ui::redOf(target)),
                   mix(ui::greenOf(colour), ui::greenOf(target)),
                   mix(ui::blueOf(colour), ui::blueOf(target)));
}

// Fills the pixels from (left, top) to (right, bottom), both included.
void fillPixels(ui::Canvas& canvas, int left, int top, int right, int bottom, ui::Colour colour) {
    canvas.brush = {ui::BrushStyle::Solid, colour};
    // With a clear pen the call stops two short of its far corner: to fill pixels 0 to 5 it is
    // given 7.
    canvas.fillRectangle(left, top, right + 2, bottom + 2);
}

class FilledPainter final : public BoardPainter {
public:
    void paintTile(ui::Canvas& canvas, const TilePaint& tile) const override {
        const int c = tile.cellSize;
        // Cells count from 1, and the shift moves a tile right and up. With C = 13, x = 1, origin
        // 0 and shift 2, left is 2 and right 25.
        const int left = tile.origin.x + (tile.x - 1) * c + tile.shift;
        const int top = tile.origin.y + (tile.y - 1) * c - tile.shift;
        const int right = left + 2 * c - 3; // the face is 2C - 2 pixels square
        const int bottom = top + 2 * c - 3;
        canvas.pen.style = ui::PenStyle::Clear;
        canvas.pen.mode = ui::PenMode::Copy;
        // Same size as the tile but two pixels left and down, so only a strip along the left and
        // bottom stays visible.
        fillPixels(canvas, left - 2, top + 2, right - 2, bottom + 2, filledEdgeColour(tile.colour));
        const int border = tile.current ? 2 : 1;
        fillPixels(canvas, left, top, right, bottom, filledBorderColour(tile.colour, tile.current));
        fillPixels(canvas, left + border, top + border, right - border, bottom - border,
                   filledFaceColour(tile.colour, tile.current));
        // Later drawing on this canvas finds a black brush and a clear NotXor pen.
        canvas.brush = {ui::BrushStyle::Solid, ui::clBlack};
        canvas.pen.mode = ui::PenMode::NotXor;
    }
};

} // namespace

ui::Colour filledFaceColour(ui::Colour layerColour, bool current) {
    // A channel of 0 becomes 149 when current, otherwise 122 after the darkening.
    const ui::Colour light = blend(layerColour, ui::clWhite, 150);
    return current ? light : blend(light, ui::clBlack, 48);
}

ui::Colour filledEdgeColour(ui::Colour layerColour) {
    return blend(layerColour, ui::clBlack, 150);
}

ui::Colour filledBorderColour(ui::Colour layerColour, bool current) {
    return current ? layerColour : blend(layerColour, ui::clBlack, 100);
}

const BoardPainter& filledPainter() {
    static const FilledPainter painter;
    return painter;
}

} // namespace tilvard::editor
