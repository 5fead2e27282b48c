/*
 * Decides from a tile's flags and neighbour slots whether it has become a candidate, so that a
 * caller can append it to a list without adding it twice.
 */
#include "support/free_test.h"

#include "layout/ranges.h"
#include "layout/slots.h"

namespace tilvard::solver {
namespace {

bool gone(const layout::TTile* tile) {
    return tile == nullptr || tile->removed;
}

} // namespace

bool isNewlyFree(const layout::TTile& tile) {
    if (tile.removed || tile.available) {
        return false;
    }
    for (int slot = layout::firstSlot(layout::SlotRole::above);
         slot <= layout::lastSlot(layout::SlotRole::above); ++slot) {
        if (!gone(tile.neighbour(slot))) {
            return false;
        }
    }
    // A side can hold two tiles, one in each slot, so a single tile still in play in either slot
    // blocks it.
    const auto sideGone = [&](layout::SlotRole side) {
        for (int slot = layout::firstSlot(side); slot <= layout::lastSlot(side); ++slot) {
            if (!gone(tile.neighbour(slot))) {
                return false;
            }
        }
        return true;
    };
    return sideGone(layout::SlotRole::left) || sideGone(layout::SlotRole::right);
}

} // namespace tilvard::solver
