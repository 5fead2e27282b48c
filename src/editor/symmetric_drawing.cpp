/*
 * Works out mirrored tile positions and applies adds and removes to all of them as one edit.
 * axesAtCentre fixes the two sums, imagesOf derives the positions from them, and symmetricAdd and
 * symmetricRemove pass those on to the rules of tile_edits. The given layout is not modified; the
 * changed list comes back in the EditResult.
 */
#include "editor/symmetric_drawing.h"

#include "layout/limits.h"

#include <algorithm>
#include <climits>

namespace tilvard::editor {

Symmetry nextSymmetry(Symmetry symmetry) {
    switch (symmetry) {
    case Symmetry::off:
        return Symmetry::vertical;
    case Symmetry::vertical:
        return Symmetry::horizontal;
    case Symmetry::horizontal:
        return Symmetry::both;
    case Symmetry::both:
        return Symmetry::off;
    }
    return Symmetry::off;
}

SymmetryAxes axesAtCentre(Symmetry symmetry, const TileList& layout, const CellRect& view) {
    if (layout.empty()) {
        // The tiles at the view's left and right edges mirror onto each other.
        return {symmetry, view.left + view.right - 1, view.top + view.bottom - 1};
    }
    // Tiles of all layers count towards the rectangle. With x from 3 to 9 the sum is 12, so the
    // outermost tiles swap places and a tile at 4 mirrors to 8.
    int minX = INT_MAX;
    int maxX = INT_MIN;
    int minY = INT_MAX;
    int maxY = INT_MIN;
    for (const TileAt& tile : layout) {
        minX = std::min(minX, tile.x);
        maxX = std::max(maxX, tile.x);
        minY = std::min(minY, tile.y);
        maxY = std::max(maxY, tile.y);
    }
    return {symmetry, minX + maxX, minY + maxY};
}

TileList imagesOf(const TileAt& tile, const SymmetryAxes& axes) {
    // Images far outside the positions are refused alike; clamping keeps the sums in range.
    const int far = 4 * (layout::kMaxPosition - layout::kMinPosition);
    const int sumX = std::clamp(axes.sumX, -far, far);
    const int sumY = std::clamp(axes.sumY, -far, far);
    const int x = std::clamp(tile.x, -far, far);
    const int y = std::clamp(tile.y, -far, far);
    TileList images{{tile.layer, x, y}};
    // A tile on an axis is its own image, and adding it twice would make it overlap itself. With
    // both axes, sums 12 and 10, the tile (4, 5) yields only (4, 5) and (8, 5).
    const auto add = [&images](const TileAt& image) {
        if (!contains(images, image)) {
            images.push_back(image);
        }
    };
    if (axes.mirrorsX()) {
        add({tile.layer, sumX - x, y});
    }
    if (axes.mirrorsY()) {
        add({tile.layer, x, sumY - y});
    }
    if (axes.mirrorsX() && axes.mirrorsY()) {
        add({tile.layer, sumX - x, sumY - y});
    }
    return images;
}

EditResult symmetricAdd(const TileList& layout, const SymmetryAxes& axes, int layerNumber, int x,
                        int y) {
    const TileList added = imagesOf({layerNumber, x, y}, axes);
    EditResult result;
    result.tiles = layout;
    result.tiles.insert(result.tiles.end(), added.begin(), added.end());
    // The check runs on the combined list, so images that overlap one another are caught as well
    // as those that meet older tiles.
    if (const auto refusal = checkTiles(result.tiles, layout, added)) {
        // A fresh result carries the refusal, so the rejected tile list does not reach the caller.
        EditResult refused;
        refused.refusal = refusal;
        return refused;
    }
    result.placed = added;
    return result;
}

EditResult symmetricRemove(const TileList& layout, const SymmetryAxes& axes, int layerNumber, int x,
                           int y) {
    // Merely overlapping a tile is not enough. Without this test, a click beside a tile could
    // still remove a tile lying at one of the mirrored positions.
    if (!contains(layout, {layerNumber, x, y})) {
        EditResult refused;
        refused.refusal = Refusal{EditRule::nothingSelected, {}};
        return refused;
    }
    return deleteTiles(layout, imagesOf({layerNumber, x, y}, axes));
}

} // namespace tilvard::editor
