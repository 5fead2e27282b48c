/*
 * Packs a tile's rank into one integer, so a single comparison settles the main criteria first and
 * the random tie last. The ranking functions write whole keys, while redrawTies replaces just the
 * low 16 bits. RankedTiles copies the resulting order, so a later redraw doesn't reach one already
 * built.
 */
#include "solver/detail/tile_preference.h"

#include <algorithm>

namespace tilvard::solver {
void TilePreference::rankByLayout(const SolverLayout& layout) {
    // Layer 1 comes first in index order, so every tile's lower neighbours are done before it.
    std::array<TileSet, kMaxSolverTiles> under{};
    for (int tile = 0; tile < layout.size(); ++tile) {
        TileSet& below = under[static_cast<std::size_t>(tile)];
        for (const std::uint8_t b : layout.links(tile).belowTiles()) {
            // The union counts a tile reached through two lower neighbours once.
            below |= under[b];
            below.insert(b);
        }
        const TileLinks& links = layout.links(tile);
        // Three tiles underneath and one left neighbour give 3 * 2 + 1 = 7, hence 248 above the
        // tie bits; the cap keeps the subtraction from going negative.
        const int waiting = std::min(below.size() * 2 + links.leftCount + links.rightCount, 255);
        keys_[static_cast<std::size_t>(tile)] =
            (static_cast<std::uint32_t>(255 - waiting) << 16) | tieBreak();
    }
}

void TilePreference::rankByBounds(const TileSet& tiles, const ClearingBounds& bounds) {
    tiles.forEach([&](int tile) {
        const auto t = static_cast<std::size_t>(tile);
        // The step sits in bits 24 and up, so it outweighs the waiting count.
        keys_[t] = (std::uint32_t{bounds.latest[t]} << 24) |
                   (static_cast<std::uint32_t>(255 - bounds.waiting[t]) << 16) | tieBreak();
    });
}

void TilePreference::redrawTies(const TileSet& tiles) {
    tiles.forEach([&](int tile) {
        std::uint32_t& key = keys_[static_cast<std::size_t>(tile)];
        key = (key & ~0xFFFFu) | tieBreak();
    });
}

RankedTiles::RankedTiles(const TileSet& tiles, const TilePreference& preference) {
    tiles.forEach([&](int tile) {
        // Insertion sort: the sets are small and this keeps the work allocation-free.
        const std::uint32_t key = preference.key(tile);
        int at = count_++;
        // The strict comparison leaves equal keys in index order.
        for (; at > 0 && preference.key(order_[static_cast<std::size_t>(at - 1)]) > key; --at) {
            order_[static_cast<std::size_t>(at)] = order_[static_cast<std::size_t>(at - 1)];
        }
        order_[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(tile);
    });
}

} // namespace tilvard::solver
