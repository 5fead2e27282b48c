/*
 * Turns the closures into a range of possible steps per tile and tests those ranges against the
 * two tiles that each step removes. stepBounds reads the closure sizes that closeBefore leaves
 * behind, raises the earliest steps first and then lowers the latest ones. Bounds only ever
 * tighten, since each new value is combined with the stored one.
 */
#include "solver/detail/bounds_deriver.h"

#include <algorithm>
#include <array>

namespace tilvard::solver {

int BoundsDeriver::earliestAfter(const TileSet& set) const {
    std::array<int, kMaxSteps + 2> atStep{};
    int highest = 0;
    set.forEach([&](int x) {
        const int e = bounds_.earliest[static_cast<std::size_t>(x)];
        ++atStep[static_cast<std::size_t>(e)];
        highest = std::max(highest, e);
    });
    int bound = 1;
    int count = 0;
    // Counting down makes count the number of tiles that cannot go before s. With earliest steps
    // 1, 1, 1, 1, 2, step 2 gives 2 + 1 = 3 and step 1 gives 1 + 3 = 4, so the result is 4. An
    // empty set skips the loop and yields 1.
    for (int s = highest; s >= 1; --s) {
        count += atStep[static_cast<std::size_t>(s)];
        bound = std::max(bound, s + halfUp(count));
    }
    return std::min(bound, steps_ + 1);
}

int BoundsDeriver::latestBefore(const TileSet& set) const {
    std::array<int, kMaxSteps + 2> atStep{};
    int lowest = steps_ + 1;
    set.forEach([&](int x) {
        const int l = bounds_.latest[static_cast<std::size_t>(x)];
        ++atStep[static_cast<std::size_t>(l)];
        lowest = std::min(lowest, l);
    });
    int bound = steps_;
    int count = 0;
    // Here count holds the tiles that must be gone by step s. With steps_ = 10 and three followers
    // whose latest step is 10, the bound is 10 - 2 = 8; an empty set leaves it at steps_.
    for (int s = lowest; s <= steps_; ++s) {
        count += atStep[static_cast<std::size_t>(s)];
        bound = std::min(bound, s - halfUp(count));
    }
    return std::max(bound, 0);
}

bool BoundsDeriver::stepBounds() {
    effort_.stepBounds += static_cast<std::uint64_t>(count_);
    std::array<std::uint8_t, kMaxSolverTiles> sorted{};
    sortBySize(beforeSize_, sorted);
    // Two passes, because a side neighbour's bound may be read before it is final; any
    // value read is a valid lower bound, so a pass never overshoots.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count_; ++i) {
            const std::uint8_t t = sorted[static_cast<std::size_t>(i)];
            int e = std::max<int>(bounds_.earliest[t], earliestAfter(bounds_.before[t]));
            if (blockedOnBothSides(t)) {
                // One whole side goes first, with everything that goes before it.
                const TileLinks& links = layout_.links(t);
                const int viaLeft =
                    earliestAfter(bounds_.before[t] | sideClosure(links.leftTiles()));
                const int viaRight =
                    earliestAfter(bounds_.before[t] | sideClosure(links.rightTiles()));
                // Which side goes first is unknown, so only the smaller bound is certain: 3 and 5
                // give 3.
                e = std::max(e, std::min(viaLeft, viaRight));
            }
            bounds_.earliest[t] = static_cast<std::uint8_t>(e);
        }
        // Mates go at the same step, so both take the later bound; after the first pass, the
        // second carries it on to their successors.
        for (const std::uint8_t t : tiles()) {
            if (bounds_.mate[t] != kNoMate) {
                bounds_.earliest[t] =
                    std::max(bounds_.earliest[t], bounds_.earliest[bounds_.mate[t]]);
            }
        }
    }
    // Fewest followers first, so the latest steps of a tile's followers are computed before the
    // tile reads them.
    sortBySize(afterSize_, sorted);
    for (int i = 0; i < count_; ++i) {
        const std::uint8_t t = sorted[static_cast<std::size_t>(i)];
        bounds_.latest[t] = static_cast<std::uint8_t>(
            std::min<int>(bounds_.latest[t], latestBefore(bounds_.after[t])));
    }
    for (const std::uint8_t t : tiles()) {
        if (bounds_.mate[t] != kNoMate) {
            bounds_.latest[t] = std::min(bounds_.latest[t], bounds_.latest[bounds_.mate[t]]);
        }
    }
    return std::all_of(tiles().begin(), tiles().end(),
                       [&](std::uint8_t t) { return bounds_.earliest[t] <= bounds_.latest[t]; });
}

bool BoundsDeriver::countingHolds() const {
    std::array<int, kMaxSteps + 2> byEarliest{};
    std::array<int, kMaxSteps + 2> byLatest{};
    for (const std::uint8_t t : tiles()) {
        ++byEarliest[bounds_.earliest[t]];
        ++byLatest[bounds_.latest[t]];
    }
    int canGo = 0;
    int due = 0;
    for (int s = 1; s <= steps_; ++s) {
        // Both counts are running totals up to step s. At s = 2 exactly four tiles are gone, so
        // three able to go by then are too few, and five due by then are too many.
        canGo += byEarliest[static_cast<std::size_t>(s)];
        due += byLatest[static_cast<std::size_t>(s)];
        if (canGo < 2 * s || due > 2 * s) {
            return false;
        }
    }
    return true;
}

} // namespace tilvard::solver
