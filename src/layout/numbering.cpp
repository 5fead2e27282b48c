#include "layout/numbering.h"

namespace tilvard::layout {
namespace {

bool leftSideNumbered(const TTile& tile) {
    const TTile* const upperLeft = tile.neighbour(1);
    const TTile* const lowerLeft = tile.neighbour(2);
    return (upperLeft == nullptr || upperLeft->id > 0) &&
           (lowerLeft == nullptr || lowerLeft->id > 0);
}

} // namespace

bool numberTiles(TLayer& layer) {
    if (layer.tileCount > kMaxNumberableTiles) {
        return false;
    }
    for (TTile* tile = layer.tiles; tile != nullptr; tile = tile->next) {
        tile->id = 0;
    }
    // A ready tile exists while any is unnumbered: a left neighbour lies two columns further
    // left, so the left-neighbour relation has no cycles.
    for (int number = 1; number <= layer.tileCount; ++number) {
        TTile* candidate = nullptr;
        for (TTile* tile = layer.tiles; tile != nullptr; tile = tile->next) {
            if (tile->id == 0 && leftSideNumbered(*tile) &&
                (candidate == nullptr || tile->y > candidate->y)) {
                candidate = tile;
            }
        }
        if (candidate == nullptr) {
            break; // only when the chain and tileCount disagree, which the model never allows
        }
        candidate->id = static_cast<std::uint8_t>(number);
    }
    return true;
}

} // namespace tilvard::layout
