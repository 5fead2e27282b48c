/*
 * Decides which tiles have just become free from the removed and available flags on the model's
 * linked tiles, and resets those flags.
 */
#include "solver/detail/free_test.h"

namespace tilvard::solver {
namespace {

bool gone(const layout::TTile* tile) {
    return tile == nullptr || tile->removed;
}

} // namespace

bool isNewlyFree(const layout::TTile& tile) {
    // A tile already marked available is not reported again.
    if (tile.removed || tile.available) {
        return false;
    }
    for (int slot = layout::kFirstAboveSlot; slot <= layout::kSlotCount; ++slot) {
        if (!gone(tile.neighbour(slot))) {
            return false;
        }
    }
    // Slots 1 and 2 form one side and 3 and 4 the other; both slots of a side must be clear.
    return (gone(tile.neighbour(1)) && gone(tile.neighbour(2))) ||
           (gone(tile.neighbour(3)) && gone(tile.neighbour(4)));
}

void clearSearchFlags(const layout::Model& model) {
    for (layout::TLayer* layer = model.firstLayer; layer != nullptr; layer = layer->upper) {
        for (layout::TTile* tile = layer->tiles; tile != nullptr; tile = tile->next) {
            tile->removed = false;
            tile->available = false;
        }
    }
}

} // namespace tilvard::solver
