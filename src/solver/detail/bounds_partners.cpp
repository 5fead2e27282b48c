/*
 * Computes the partners each tile can still have from the closures and step ranges, and mates the
 * tiles left with a single one. It relies on bounds that already passed stepBounds, with every
 * range non-empty and inside 1..steps_. New pairs are collected in a local table and applied only
 * after all tiles have been examined.
 */
#include "solver/detail/bounds_deriver.h"

#include <algorithm>
#include <array>

namespace tilvard::solver {

int BoundsDeriver::matePartners() {
    std::array<TileSet, kMaxSteps + 2> dueBy{};     // earliest <= s
    std::array<TileSet, kMaxSteps + 2> notBefore{}; // latest >= s
    for (const std::uint8_t t : tiles()) {
        dueBy[bounds_.earliest[t]].insert(t);
        notBefore[bounds_.latest[t]].insert(t);
    }
    for (int s = 1; s <= steps_; ++s) {
        dueBy[static_cast<std::size_t>(s)] |= dueBy[static_cast<std::size_t>(s - 1)];
    }
    for (int s = steps_ - 1; s >= 1; --s) {
        notBefore[static_cast<std::size_t>(s)] |= notBefore[static_cast<std::size_t>(s + 1)];
    }
    std::array<std::uint8_t, kMaxSolverTiles> chosen{};
    for (const std::uint8_t t : tiles()) {
        chosen[t] = kNoMate;
    }
    int newMates = 0;
    for (const std::uint8_t t : tiles()) {
        if (bounds_.mate[t] != kNoMate) {
            bounds_.partners[t] = pairOf(t);
            bounds_.partners[t].erase(t);
            continue;
        }
        TileSet partners = without(state_.remaining(), bounds_.before[t]);
        partners.subtract(bounds_.after[t]);
        partners.subtract(mated_);
        partners.erase(t);
        // Two ranges meet when each starts no later than the other ends: for a tile with 2..4, a
        // partner with 4..6 stays and one with 5..6 drops out.
        partners &= dueBy[bounds_.latest[t]];
        partners &= notBefore[bounds_.earliest[t]];
        bounds_.partners[t] = partners;
        if (partners.empty()) {
            return -1;
        }
        // A tile already chosen by an earlier one is skipped here, so each new pair is counted
        // once.
        if (chosen[t] == kNoMate && partners.hasOneMember()) {
            const int u = partners.first();
            if (chosen[static_cast<std::size_t>(u)] != kNoMate) {
                // u is already the only partner of another tile.
                return -1;
            }
            chosen[t] = static_cast<std::uint8_t>(u);
            chosen[static_cast<std::size_t>(u)] = t;
            ++newMates;
        }
    }
    for (const std::uint8_t t : tiles()) {
        if (chosen[t] != kNoMate && bounds_.mate[t] == kNoMate) {
            mateTiles(t, chosen[t]);
        }
    }
    // A new mate merges closures, so all of them are queued for the next closeBefore.
    if (newMates > 0) {
        dirty_ = state_.remaining();
    }
    return newMates;
}

} // namespace tilvard::solver
