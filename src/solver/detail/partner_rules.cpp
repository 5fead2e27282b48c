#include "solver/detail/partner_rules.h"

#include <span>

namespace tilvard::solver {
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

ClearingState clearedKeeping(const ClearingState& from, const TileSet& keep) {
    ClearingState state = from;
    for (;;) {
        // A free tile stays free while others go, so all of them can go in any order.
        const TileSet candidates = without(state.freeTiles(), keep);
        if (candidates.empty()) {
            return state;
        }
        candidates.forEach([&](int tile) { state.remove(tile); });
    }
}

ClearingState clearedKeeping(const SolverLayout& layout, const TileSet& keep) {
    return clearedKeeping(ClearingState(layout), keep);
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

bool canRemoveKeeping(const SolverLayout& layout, const TileSet& before, const TileSet& keep) {
    return before.empty() || before.isSubsetOf(removableKeeping(layout, keep));
}

bool canClearWhileStaying(const ClearingState& state, const TileSet& gone, const TileSet& stay,
                          int tile) {
    TileSet kept = stay;
    kept.insert(tile);
    const ClearingState end = clearedKeeping(state, kept);
    return (gone & end.remaining()).empty() && end.isFree(tile);
}

} // namespace tilvard::solver
