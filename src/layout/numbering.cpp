#include "layout/numbering.h"

#include "layout/ranges.h"

namespace tilvard::layout {
namespace {

bool leftSideNumbered(const TTile& tile) {
    for (int slot = firstSlot(SlotRole::left); slot <= lastSlot(SlotRole::left); ++slot) {
        const TTile* const left = tile.neighbour(slot);
        if (left != nullptr && left->id == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

bool numberTiles(TLayer& layer) {
    if (layer.tileCount > kMaxNumberableTiles) {
        return false;
    }
    for (TTile& tile : tiles(layer)) {
        tile.id = 0;
    }
    // A ready tile exists while any is unnumbered: a left neighbour lies two columns further
    // left, so the left-neighbour relation has no cycles.
    for (int number = 1; number <= layer.tileCount; ++number) {
        TTile* candidate = nullptr;
        for (TTile& tile : tiles(layer)) {
            if (tile.id == 0 && leftSideNumbered(tile) &&
                (candidate == nullptr || tile.y > candidate->y)) {
                candidate = &tile;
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
