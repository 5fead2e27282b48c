#include "solver/detail/bounds_deriver.h"

namespace tilvard::solver {

bool BoundsDeriver::closeBefore() {
    // A worklist of tiles whose inputs changed, highest layer first.
    while (!dirty_.empty()) {
        const int t = dirty_.last();
        dirty_.erase(t);
        ++effort_.closures;
        const TileLinks& links = layout_.links(t);
        TileSet closure = bounds_.before[static_cast<std::size_t>(t)];
        for (const std::uint8_t a : links.aboveTiles()) {
            if (inPlay(a)) {
                closure |= bounds_.before[a];
                closure |= pairOf(a);
            }
        }
        if (blockedOnBothSides(t)) {
            // One whole side must go first. A side whose closure holds the tile itself
            // (or its mate) cannot go first, so the other side must; when neither can,
            // the tile can never go.
            const TileSet left = sideClosure(links.leftTiles());
            const TileSet right = sideClosure(links.rightTiles());
            const TileSet self = pairOf(t);
            const bool leftPossible = (left & self).empty();
            const bool rightPossible = (right & self).empty();
            if (!leftPossible && !rightPossible) {
                return false;
            }
            closure |= !leftPossible ? right : !rightPossible ? left : (left & right);
        }
        const std::uint8_t mate = bounds_.mate[static_cast<std::size_t>(t)];
        if (mate != kNoMate) {
            closure |= bounds_.before[mate];
        }
        TileSet matesDone;
        for (TileSet open = closure & mated_; !open.empty();
             open = without(closure & mated_, matesDone)) {
            open.forEach([&](int m) {
                closure |= pairOf(m);
                closure |= bounds_.before[static_cast<std::size_t>(m)];
            });
            matesDone |= open;
        }
        if (closure == bounds_.before[static_cast<std::size_t>(t)]) {
            continue;
        }
        bounds_.before[static_cast<std::size_t>(t)] = closure;
        markReaders(t);
        if (mate != kNoMate) {
            bounds_.before[mate] = closure;
            markReaders(mate);
        }
        if (!mated_.empty()) {
            // Closures that hold a mated tile read its closure too; mates are rare
            // enough that rechecking everything is cheaper than tracking them.
            dirty_ = state_.remaining();
            dirty_.erase(t);
        }
    }
    for (const std::uint8_t t : tiles()) {
        if (bounds_.before[t].contains(t)) {
            return false;
        }
    }
    for (const std::uint8_t t : tiles()) {
        bounds_.after[t] = TileSet{};
    }
    for (const std::uint8_t u : tiles()) {
        bounds_.before[u].forEach(
            [&](int t) { bounds_.after[static_cast<std::size_t>(t)].insert(u); });
    }
    for (const std::uint8_t t : tiles()) {
        beforeSize_[t] = static_cast<std::uint8_t>(bounds_.before[t].size());
        const int waiting = bounds_.after[t].size();
        afterSize_[t] = static_cast<std::uint8_t>(waiting);
        bounds_.waiting[t] = static_cast<std::uint8_t>(std::min(waiting, 255));
    }
    return true;
}

} // namespace tilvard::solver
