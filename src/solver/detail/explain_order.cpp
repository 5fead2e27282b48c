#include "solver/detail/explain_order.h"

#include <span>

namespace tilvard::solver::explain {
namespace {

// The tiles that lie before every one of the given neighbours: each neighbour and what must
// precede it.
TileSet throughAll(std::span<const std::uint8_t> neighbours, const std::vector<TileSet>& before) {
    TileSet all;
    for (const std::uint8_t n : neighbours) {
        all.insert(n);
        all |= before[n];
    }
    return all;
}

} // namespace

ClearingState clearedKeeping(const SolverLayout& layout, const TileSet& keep) {
    ClearingState state(layout);
    for (;;) {
        const TileSet candidates = without(state.freeTiles(), keep);
        if (candidates.empty()) {
            return state;
        }
        candidates.forEach([&](int tile) { state.remove(tile); });
    }
}

TileSet removableKeeping(const SolverLayout& layout, const TileSet& keep) {
    return without(layout.allTiles(), clearedKeeping(layout, keep).remaining());
}

std::vector<TileSet> mustPrecede(const SolverLayout& layout) {
    std::vector<TileSet> before(static_cast<std::size_t>(layout.size()));
    // Every rule only adds members as the sets grow, so iterating from empty sets reaches the
    // least solution; each round adds a member or ends the loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (int tile = 0; tile < layout.size(); ++tile) {
            const TileLinks& links = layout.links(tile);
            TileSet next = throughAll(links.aboveTiles(), before);
            if (links.leftCount != 0 && links.rightCount != 0) {
                next |=
                    throughAll(links.leftTiles(), before) & throughAll(links.rightTiles(), before);
            }
            TileSet& current = before[static_cast<std::size_t>(tile)];
            if (!next.isSubsetOf(current)) {
                current |= next;
                changed = true;
            }
        }
    }
    return before;
}

} // namespace tilvard::solver::explain
