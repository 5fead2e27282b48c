#pragma once

#include "layout/model.h"

#include <compare>
#include <vector>

// A layout as a plain list of tile places, the form the editing operations work on: they take
// the model's tiles as a list and return the list the layout is to hold.
namespace tilvard::editor {

// A tile's place: its layer's number (1..7) and its position.
struct TileAt {
    int layer = 1;
    int x = 0;
    int y = 0;
    friend auto operator<=>(const TileAt&, const TileAt&) = default;
};

using TileList = std::vector<TileAt>;

// A rectangle of grid cells, both corners included.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // The rectangle spanned by two cells, in either order.
    static CellRect spanning(int x1, int y1, int x2, int y2);
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Every tile of the model: layer 1 first, each layer in chain order.
TileList tilesOf(const layout::Model& model);

// Whether the tile's 2 x 2 block covers the cell.
inline bool covers(const TileAt& tile, int x, int y) {
    return x >= tile.x && x <= tile.x + 1 && y >= tile.y && y <= tile.y + 1;
}

bool contains(const TileList& tiles, const TileAt& tile);

// Makes the model hold exactly these tiles, as loading a file does: every layer emptied, then
// each tile added in list order, so that every layer's chain keeps the list's order and the
// model equals one built from the list directly. The current layer stays. Precondition: the
// list passes checkTiles (no tile is refused).
void buildTiles(layout::Model& model, const TileList& tiles);

} // namespace tilvard::editor
