/*
 * Computes edits on lists of tiles without touching the lists passed in. Move and mirror go
 * through changeSelected, paste and fill through addAll; both build the complete new layout first
 * and let checkTiles judge it against the old one. A refused edit returns an otherwise empty
 * result, so done() has to be asked before the tiles are used. The selection and clip functions
 * return plain lists and refuse nothing.
 */
#include "editor/tile_edits.h"

#include "layout/limits.h"

#include <algorithm>
#include <climits>

namespace tilvard::editor {
namespace {

// The tile lists stay empty here; taking them for the new layout would wipe it.
EditResult refused(Refusal refusal) {
    EditResult result;
    result.refusal = refusal;
    return result;
}

// The layout with the selected tiles replaced in place by `change`'s images; refused when
// nothing is selected or the result breaks a rule.
template <typename Change>
EditResult changeSelected(const TileList& layout, const TileList& selection, Change change) {
    if (selection.empty()) {
        return refused({EditRule::nothingSelected, {}});
    }
    // The sorted copy serves the binary search alone. The loop follows the layout, so changed
    // tiles keep their index and a tile selected twice is changed once.
    TileList sorted = selection;
    std::sort(sorted.begin(), sorted.end());
    EditResult result;
    result.tiles.reserve(layout.size());
    for (const TileAt& tile : layout) {
        if (std::binary_search(sorted.begin(), sorted.end(), tile)) {
            result.tiles.push_back(change(tile));
            result.placed.push_back(result.tiles.back());
        } else {
            result.tiles.push_back(tile);
        }
    }
    // Selected tiles that are not in the layout match nothing, so a selection made up of such
    // tiles ends like an empty one.
    if (result.placed.empty()) {
        return refused({EditRule::nothingSelected, {}});
    }
    // The check gets the finished list, so no half-moved state is judged: a tile may take the
    // place another selected tile has just left.
    if (const auto refusal = checkTiles(result.tiles, layout, result.placed)) {
        return refused(*refusal);
    }
    return result;
}

// Adds `added` after the layout's tiles; refused when the result breaks a rule.
EditResult addAll(const TileList& layout, const TileList& added) {
    EditResult result;
    result.tiles = layout;
    result.tiles.insert(result.tiles.end(), added.begin(), added.end());
    if (const auto refusal = checkTiles(result.tiles, layout, added)) {
        return refused(*refusal);
    }
    result.placed = added;
    return result;
}

} // namespace

TileList selectInRect(const TileList& layout, const CellRect& cells, int layerNumber,
                      const std::vector<int>& layers) {
    TileList selected;
    for (const TileAt& tile : layout) {
        // A non-zero layerNumber makes `layers` irrelevant; with 0 and an empty `layers` no tile
        // qualifies.
        const bool inLayer =
            layerNumber != 0 ? tile.layer == layerNumber
                             : std::find(layers.begin(), layers.end(), tile.layer) != layers.end();
        // Two opposite corners are enough for a 2 x 2 block in a rectangle. With columns 0..2, a
        // tile at x = 1 covers 1 and 2 and is in; one at x = 2 also needs 3 and is out.
        if (inLayer && cells.contains(tile.x, tile.y) && cells.contains(tile.x + 1, tile.y + 1)) {
            selected.push_back(tile);
        }
    }
    return selected;
}

TileList toggleInSelection(const TileList& layout, const TileList& selection, int x, int y,
                           int layerNumber, const std::vector<int>& layers) {
    const TileAt* hit = nullptr;
    for (const TileAt& tile : layout) {
        const bool inLayer =
            layerNumber != 0 ? tile.layer == layerNumber
                             : std::find(layers.begin(), layers.end(), tile.layer) != layers.end();
        // The strict comparison keeps the first tile in layout order when two on the same layer
        // cover the cell. `hit` points into `layout`, which stays unchanged while it is used.
        if (inLayer && covers(tile, x, y) && (hit == nullptr || tile.layer > hit->layer)) {
            hit = &tile;
        }
    }
    if (hit == nullptr) {
        return selection;
    }
    const bool wasIn = contains(selection, *hit);
    TileList toggled;
    for (const TileAt& tile : layout) {
        // Comparing addresses flips just the tile that was hit; the others keep their state.
        // Rebuilding from the layout gives layout order and drops selected tiles the layout does
        // not hold.
        if (&tile == hit ? !wasIn : contains(selection, tile)) {
            toggled.push_back(tile);
        }
    }
    return toggled;
}

EditResult deleteTiles(const TileList& layout, const TileList& selection) {
    TileList sorted = selection;
    std::sort(sorted.begin(), sorted.end());
    EditResult result;
    for (const TileAt& tile : layout) {
        if (!std::binary_search(sorted.begin(), sorted.end(), tile)) {
            result.tiles.push_back(tile);
        }
    }
    // An equal size means nothing was taken out, whether the selection was empty or matched no
    // tile.
    if (result.tiles.size() == layout.size()) {
        return refused({EditRule::nothingSelected, {}});
    }
    return result;
}

EditResult moveTiles(const TileList& layout, const TileList& selection, int dx, int dy) {
    // The tiles lie within the positions, so a step past their whole span refuses as surely.
    const int span = layout::kMaxPosition - layout::kMinPosition + 1;
    // Clamping keeps tile.x + dx from overflowing. With positions -128..127 the span is 256, and
    // even from -128 a step of 256 lands on 128, outside.
    dx = std::clamp(dx, -span, span);
    dy = std::clamp(dy, -span, span);
    return changeSelected(layout, selection, [dx, dy](const TileAt& tile) {
        return TileAt{tile.layer, tile.x + dx, tile.y + dy};
    });
}

EditResult mirrorTiles(const TileList& layout, const TileList& selection, MirrorAxis axis) {
    // The first tile replaces both start values. For an empty selection their sum is -1, without
    // overflow, and changeSelected then refuses.
    int low = INT_MAX;
    int high = INT_MIN;
    for (const TileAt& tile : selection) {
        const int value = axis == MirrorAxis::leftRight ? tile.x : tile.y;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // A block [v, v + 1] mirrors to [s - v, s - v + 1] with s = low + high: the smallest
    // rectangle holding the selection maps onto itself.
    const int sum = low + high;
    // With selected tiles at x = 2, 3 and 5 the sum is 7, so they go to 5, 4 and 2. Mirroring the
    // result again brings them back.
    return changeSelected(layout, selection, [axis, sum](const TileAt& tile) {
        return axis == MirrorAxis::leftRight ? TileAt{tile.layer, sum - tile.x, tile.y}
                                             : TileAt{tile.layer, tile.x, sum - tile.y};
    });
}

// Each minimum is taken on its own, so no tile need end up at 0, 0. Tiles (layer 3, x 4, y 6) and
// (5, 2, 7) become (1, 2, 0) and (3, 0, 1); the gap between the layers stays.
TileList clipOf(const TileList& selection) {
    if (selection.empty()) {
        return {};
    }
    int minX = INT_MAX;
    int minY = INT_MAX;
    int minLayer = INT_MAX;
    for (const TileAt& tile : selection) {
        minX = std::min(minX, tile.x);
        minY = std::min(minY, tile.y);
        minLayer = std::min(minLayer, tile.layer);
    }
    TileList clip;
    clip.reserve(selection.size());
    for (const TileAt& tile : selection) {
        clip.push_back({tile.layer - minLayer + 1, tile.x - minX, tile.y - minY});
    }
    return clip;
}

TileList placeClip(const TileList& clip, int x, int y, int baseLayer) {
    TileList placed;
    placed.reserve(clip.size());
    for (const TileAt& tile : clip) {
        // The 1 is subtracted because clip layers start at 1: with baseLayer 3, clip layer 2 goes
        // to layer 4. The result may lie beyond the layers or positions.
        placed.push_back({tile.layer + baseLayer - 1, tile.x + x, tile.y + y});
    }
    return placed;
}

EditResult pasteTiles(const TileList& layout, const TileList& clip, int x, int y, int baseLayer) {
    if (clip.empty()) {
        return refused({EditRule::clipboardEmpty, {}});
    }
    // Far outside the positions every tile is refused alike; clamping keeps the sums in range.
    const int far = 4 * (layout::kMaxPosition - layout::kMinPosition);
    // The limit is 4 * 255 = 1020. Even a clip place of 255 added to -1020 gives -765, still far
    // outside, so clamping cannot bring a distant paste into the positions.
    return addAll(layout,
                  placeClip(clip, std::clamp(x, -far, far), std::clamp(y, -far, far), baseLayer));
}

EditResult fillRect(const TileList& layout, int layerNumber, int fromX, int fromY, int toX,
                    int toY) {
    // The clamp also bounds the loops below, to at most 2040 / 2 + 1 = 1021 columns and as many
    // rows.
    const int far = 4 * (layout::kMaxPosition - layout::kMinPosition);
    fromX = std::clamp(fromX, -far, far);
    fromY = std::clamp(fromY, -far, far);
    toX = std::clamp(toX, -far, far);
    toY = std::clamp(toY, -far, far);
    const int stepX = toX >= fromX ? 2 : -2;
    const int stepY = toY >= fromY ? 2 : -2;
    // From 3 to 8 this gives 5 / 2 + 1 = 3 columns, at 3, 5 and 7; from 8 to 3 they are at 8, 6
    // and 4. Equal ends give one.
    const int columns = std::abs(toX - fromX) / 2 + 1;
    const int rows = std::abs(toY - fromY) / 2 + 1;
    // The cells the layer's tiles cover, for positions -128..127 and so cells -128..128.
    constexpr int kCells = layout::kMaxPosition - layout::kMinPosition + 2;
    std::vector<bool> covered(static_cast<std::size_t>(kCells * kCells));
    // Row by row, so (-128, -127) has index 257. The coordinates must be within -128..128, or the
    // index is wrong.
    const auto cell = [](int x, int y) {
        return static_cast<std::size_t>((y - layout::kMinPosition) * kCells +
                                        (x - layout::kMinPosition));
    };
    for (const TileAt& tile : layout) {
        if (tile.layer == layerNumber) {
            for (int i = 0; i < 4; ++i) {
                covered[cell(tile.x + i % 2, tile.y + i / 2)] = true;
            }
        }
    }
    TileList added;
    int leftOut = 0;
    int fitting = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const TileAt tile{layerNumber, fromX + column * stepX, fromY + row * stepY};
            const bool outside = tile.x < layout::kMinPosition || tile.x > layout::kMaxPosition ||
                                 tile.y < layout::kMinPosition || tile.y > layout::kMaxPosition;
            // `outside` has to come first: it stops the evaluation before a cell beyond the table
            // is looked up. Tiles added here need no marking, as steps of two cells keep them
            // apart.
            if (outside || covered[cell(tile.x, tile.y)] || covered[cell(tile.x + 1, tile.y)] ||
                covered[cell(tile.x, tile.y + 1)] || covered[cell(tile.x + 1, tile.y + 1)]) {
                ++leftOut;
                continue;
            }
            // A fill past the count limits is refused; what it would add is only counted.
            if (++fitting <= kMaxEditedTiles + 1) {
                added.push_back(tile);
            }
        }
    }
    // The two counts differ once `added` has stopped growing. The refusal then carries the full
    // total: 10 tiles in the layout and 200 fitting places give 210.
    if (fitting > static_cast<int>(added.size())) {
        return refused({EditRule::tooManyTiles, {0, static_cast<int>(layout.size()) + fitting, 0}});
    }
    EditResult result = addAll(layout, added);
    result.leftOut = leftOut;
    return result;
}

} // namespace tilvard::editor
