/*
 * Checks a whole tile list against the layout's limits and words a refusal in Czech. checkTiles
 * tests layer and position tile by tile, then the total, then each layer's count, and last the
 * overlaps, and returns at the first broken rule. The Refusal it builds carries either a tile or,
 * for the count rules, a number in where.x; refusalText picks the fields by rule, so the two
 * functions must agree on what each field holds.
 */
#include "editor/edit_rules.h"

#include "layout/limits.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>
#include <vector>

namespace tilvard::editor {
namespace {

std::string place(const TileAt& tile) {
    return "ve vrstve " + std::to_string(tile.layer) + " na " + std::to_string(tile.x) + "," +
           std::to_string(tile.y);
}

// The index is the layer number itself, so slot 0 stays zero. Tiles with a layer out of range are
// skipped to keep the index in bounds, as checkTiles also passes `before`, whose layers it has not
// checked.
std::array<int, layout::kLayerSlots> layerCounts(const TileList& tiles) {
    std::array<int, layout::kLayerSlots> counts{};
    for (const TileAt& tile : tiles) {
        if (tile.layer >= 1 && tile.layer <= layout::kLayerCount) {
            ++counts[static_cast<std::size_t>(tile.layer)];
        }
    }
    return counts;
}

bool inPositions(int value) {
    return value >= layout::kMinPosition && value <= layout::kMaxPosition;
}

} // namespace

std::string refusalText(const Refusal& refusal) {
    // There is no default case, so a compiler can warn when a new rule lacks its text; the empty
    // string after the switch serves only values outside the enumeration.
    switch (refusal.rule) {
    case EditRule::overlap:
        return "kostka " + place(refusal.where) + " by se prekryvala s jinou kostkou";
    case EditRule::outsidePositions:
        return "kostka " + place(refusal.where) + " by lezela mimo pozice " +
               std::to_string(layout::kMinPosition) + " az " + std::to_string(layout::kMaxPosition);
    case EditRule::tooManyTiles:
        return "rozlozeni by melo " + std::to_string(refusal.where.x) + " kostek, nejvyse lze " +
               std::to_string(kMaxEditedTiles);
    case EditRule::layerTooFull:
        return "vrstva " + std::to_string(refusal.where.layer) + " by mela " +
               std::to_string(refusal.where.x) + " kostek, nejvyse lze " +
               std::to_string(kMaxEditedLayerTiles);
    case EditRule::pastTopLayer:
        return "vkladane vrstvy by sahaly nad vrstvu " + std::to_string(layout::kLayerCount);
    case EditRule::nothingSelected:
        return "neni vybrana zadna kostka";
    case EditRule::clipboardEmpty:
        return "schranka neobsahuje kostky";
    case EditRule::hiddenLayer:
        return "aktualni vrstva je skryta";
    }
    return {};
}

std::optional<Refusal> checkTiles(const TileList& tiles, const TileList& before,
                                  const TileList& placed) {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TileAt& tile = tiles[i];
        // The layer is tested before the position, so a tile that breaks both is reported for its
        // layer.
        if (tile.layer < 1 || tile.layer > layout::kLayerCount) {
            return Refusal{EditRule::pastTopLayer, tile};
        }
        if (!inPositions(tile.x) || !inPositions(tile.y)) {
            return Refusal{EditRule::outsidePositions, tile};
        }
    }
    const auto total = static_cast<int>(tiles.size());
    // Both conditions must hold to refuse. A layout that already has 150 tiles passes with 150 or
    // 148, but 151 is refused, as is going from 144 to 145.
    if (total > kMaxEditedTiles && total > static_cast<int>(before.size())) {
        return Refusal{EditRule::tooManyTiles, {0, total, 0}};
    }
    const auto counts = layerCounts(tiles);
    const auto countsBefore = layerCounts(before);
    for (int layer = 1; layer <= layout::kLayerCount; ++layer) {
        const int count = counts[static_cast<std::size_t>(layer)];
        // The same growth rule for each layer by itself: 130 tiles down to 129 passes, 126 up to
        // 128 is refused, even when the total is unchanged because tiles only changed layers.
        if (count > kMaxEditedLayerTiles && count > countsBefore[static_cast<std::size_t>(layer)]) {
            return Refusal{EditRule::layerTooFull, {layer, count, 0}};
        }
    }
    // Sorted by layer, then x, the tiles a tile may overlap follow it within two columns.
    std::vector<std::size_t> order(tiles.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indices are sorted instead of the tiles, because the choice of the reported pair below needs
    // the places in the original list.
    std::sort(order.begin(), order.end(), [&tiles](std::size_t a, std::size_t b) {
        return std::tie(tiles[a].layer, tiles[a].x, a) < std::tie(tiles[b].layer, tiles[b].x, b);
    });
    // The pair reported is the one a walk in list order meets first: the smallest later index,
    // then the smallest earlier one.
    std::optional<std::pair<std::size_t, std::size_t>> first;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TileAt& a = tiles[order[i]];
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const TileAt& b = tiles[order[j]];
            // The sort order makes it right to stop here, as no later tile can be nearer. For a
            // tile at x 5, one at x 5 or 6 is still tested and one at x 7 ends the walk. Rows are
            // not sorted, so overlaps has to decide on y.
            if (b.layer != a.layer || b.x > a.x + 1) {
                break;
            }
            if (layout::overlaps(a.x, a.y, b.x, b.y)) {
                // With the later index first, the pair's own comparison gives the wanted order: of
                // the overlaps (0, 5) and (2, 3), the pairs are {5, 0} and {3, 2}, and {3, 2}
                // wins.
                const std::pair pair{std::max(order[i], order[j]), std::min(order[i], order[j])};
                if (!first || pair < *first) {
                    first = pair;
                }
            }
        }
    }
    if (first) {
        // Of the two, the one among the placed tiles is named, else the later one.
        const TileAt& later = tiles[first->first];
        const TileAt& earlier = tiles[first->second];
        // The earlier tile is named only when it alone was placed. If both or neither were, as
        // with the default empty list, the later one is.
        return Refusal{EditRule::overlap,
                       contains(placed, earlier) && !contains(placed, later) ? earlier : later};
    }
    return std::nullopt;
}

} // namespace tilvard::editor
