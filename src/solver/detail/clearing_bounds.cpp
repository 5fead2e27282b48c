/*
 * Derives the bounds of a position, or proves that it cannot be cleared, which a false from any
 * stage means. The run seeds the bounds of every tile in play, then settles them in rounds until
 * no tile gains a new mate. With probing on, it also tries both choices of a tile that has two
 * partners left. All stages work on the one bounds record of the caller, and the partner shortage
 * check reads it last, once it has settled.
 */
#include "solver/detail/clearing_bounds.h"

#include "solver/detail/bounds_deriver.h"
#include "solver/detail/chain_partners.h"

#include <algorithm>
#include <array>
#include <memory>

namespace tilvard::solver {

bool BoundsDeriver::run() {
    steps_ = state_.remainingCount() / 2;
    count_ = 0;
    // Higher layers first: their closures feed the tiles below them.
    for (int tile = layout_.size() - 1; tile >= 0; --tile) {
        if (state_.remaining().contains(tile)) {
            order_[static_cast<std::size_t>(count_++)] = static_cast<std::uint8_t>(tile);
        }
    }
    bothSides_ = TileSet{};
    for (const std::uint8_t t : tiles()) {
        bounds_.before[t] = TileSet{};
        bounds_.mate[t] = kNoMate;
        // A tile that is not free needs another to go first, so step 2 is the earliest it can
        // have.
        bounds_.earliest[t] = state_.isFree(t) ? 1 : 2;
        bounds_.latest[t] = static_cast<std::uint8_t>(steps_);
        const TileLinks& links = layout_.links(t);
        if (anyInPlay(links.leftTiles()) && anyInPlay(links.rightTiles())) {
            bothSides_.insert(t);
        }
    }
    mated_ = TileSet{};
    dirty_ = state_.remaining();
    return settle() && (!probing_ || probeMates());
}

// A new mate merges two before sets, which can tighten the closure and the steps again, so only a
// round without one ends with true. A negative count is a contradiction.
bool BoundsDeriver::settle() {
    for (;;) {
        if (!closeBefore() || !stepBounds() || !countingHolds()) {
            return false;
        }
        const int newMates = matePartners();
        if (newMates < 0) {
            return false;
        }
        if (newMates == 0) {
            return true;
        }
    }
}

bool BoundsDeriver::probeMates() {
    Snapshot saved;
    for (bool forced = true; forced;) {
        forced = false;
        for (const std::uint8_t t : tiles()) {
            if (bounds_.mate[t] != kNoMate || !hasTwoMembers(bounds_.partners[t])) {
                continue;
            }
            const int u = bounds_.partners[t].first();
            const int v = bounds_.partners[t].last();
            save(saved);
            const bool withU = assumeMate(t, u);
            restore(saved);
            const bool withV = assumeMate(t, v);
            if (!withU && !withV) {
                return false;
            }
            // Both choices hold, so nothing is learnt, and the bounds settled under v must not
            // stay.
            if (withU && withV) {
                restore(saved);
                continue;
            }
            // v was tried last, so the record holds its failed attempt: go back and settle u
            // again. When only v held, its bounds are already in place.
            if (withU) {
                restore(saved);
                if (!assumeMate(t, u)) {
                    return false;
                }
            }
            // The state now holds the settled bounds with the forced mate.
            forced = true;
            // The forced mate may have narrowed tiles passed earlier, so the scan starts over.
            break;
        }
    }
    return true;
}

bool BoundsDeriver::assumeMate(int t, int u) {
    mateTiles(t, u);
    dirty_ = state_.remaining();
    return settle();
}

// Mates go in the same step, so what must go before one must go before both: {3} and {5} both
// become {3, 5}.
void BoundsDeriver::mateTiles(int t, int u) {
    const auto a = static_cast<std::size_t>(t);
    const auto b = static_cast<std::size_t>(u);
    bounds_.mate[a] = static_cast<std::uint8_t>(u);
    bounds_.mate[b] = static_cast<std::uint8_t>(t);
    bounds_.before[a] |= bounds_.before[b];
    bounds_.before[b] = bounds_.before[a];
    mated_.insert(t);
    mated_.insert(u);
}

namespace {

bool derive(const ClearingState& state, ClearingBounds& bounds, Probing probing,
            DerivationEffort& effort) {
    if (state.remainingCount() % 2 != 0) {
        return false;
    }
    if (state.remainingCount() == 0) {
        return true;
    }
    BoundsDeriver deriver(state, bounds, probing == Probing::On);
    const bool derived = deriver.run() && !findPartnerShortage(state, bounds);
    effort = deriver.effort();
    return derived;
}

} // namespace

bool deriveBounds(const ClearingState& state, ClearingBounds& bounds, Probing probing) {
    DerivationEffort effort;
    return derive(state, bounds, probing, effort);
}

bool deriveBounds(const ClearingState& state, ClearingBounds& bounds, Probing probing,
                  SearchStatistics& statistics) {
    DerivationEffort effort;
    const bool derived = derive(state, bounds, probing, effort);
    statistics.countBoundsDerivation(effort.closures, effort.stepBounds);
    return derived;
}

} // namespace tilvard::solver
