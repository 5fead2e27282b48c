#include "sada/layout_picture.h"

#include "layout/ranges.h"
#include "ui/canvas.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tilvard::sada {
namespace {

// The editor's cell size (half its 26-pixel tile) and the black margin around the tiles.
constexpr int kCell = 13;
constexpr int kMargin = 2;

constexpr std::array<ui::Colour, layout::kLayerCount> kLayerColours = {
    ui::clYellow, ui::clAqua, ui::clBlue, ui::clRed, ui::clSilver, ui::clLime, ui::clFuchsia};

// The pixels a tile's outline can touch on the board, in both of the editor's looks: from
// (x - 1) * C + S - 1 to (x + 1) * C - 2 + S across, with S = 2 x the layer's number, and
// the same down with -S.
struct PixelBox {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
};

void drawOutline(ui::Canvas& canvas, int x, int y, int shift, ui::Colour colour, int originX,
                 int originY) {
    canvas.pen = {ui::PenStyle::Solid, ui::PenMode::Copy, 1, colour};
    const int left = (x - 1) * kCell - 1 + shift - originX;
    const int top = (y - 1) * kCell - 1 - shift - originY;
    const int right = (x + 1) * kCell - 2 + shift - originX;
    const int bottom = (y + 1) * kCell - 2 - shift - originY;
    canvas.moveTo(left, top);
    canvas.lineTo(right, top);
    canvas.lineTo(right, bottom);
    canvas.lineTo(left, bottom);
    canvas.lineTo(left, top);
}

} // namespace

ui::Bitmap layoutPicture(const layout::Model& model) {
    PixelBox box;
    for (const layout::TLayer& layer : layout::layers(model)) {
        const int shift = 2 * layer.number;
        for (const layout::TTile& tile : layout::tiles(layer)) {
            box.left = std::min(box.left, (tile.x - 1) * kCell + shift - 1);
            box.top = std::min(box.top, (tile.y - 1) * kCell - shift - 1);
            box.right = std::max(box.right, (tile.x + 1) * kCell - 2 + shift);
            box.bottom = std::max(box.bottom, (tile.y + 1) * kCell - 2 - shift);
        }
    }
    if (box.left > box.right) {
        return ui::Bitmap(2 * kMargin, 2 * kMargin);
    }
    const int originX = box.left - kMargin;
    const int originY = box.top - kMargin;
    ui::Bitmap picture(box.right - box.left + 1 + 2 * kMargin,
                       box.bottom - box.top + 1 + 2 * kMargin);
    ui::Canvas canvas(picture);
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            drawOutline(canvas, tile.x, tile.y, 2 * layer.number,
                        kLayerColours[static_cast<std::size_t>(layer.number - 1)], originX,
                        originY);
        }
    }
    return picture;
}

} // namespace tilvard::sada
