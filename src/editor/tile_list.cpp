#include "editor/tile_list.h"

#include "layout/ranges.h"

#include <algorithm>
#include <stdexcept>

namespace tilvard::editor {

CellRect CellRect::spanning(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

TileList tilesOf(const layout::Model& model) {
    TileList tiles;
    tiles.reserve(model.totalTiles);
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            tiles.push_back({layer.number, tile.x, tile.y});
        }
    }
    return tiles;
}

bool contains(const TileList& tiles, const TileAt& tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

void buildTiles(layout::Model& model, const TileList& tiles) {
    model.clearAllLayers();
    for (const TileAt& tile : tiles) {
        if (model.addTile(model.layer(tile.layer), tile.x, tile.y) == nullptr) {
            // The operations check their lists before they are built; a refusal here is a
            // fault in the editor, not an outcome the user can bring about.
            throw std::logic_error("editor: a checked tile list could not be built");
        }
    }
}

} // namespace tilvard::editor
