#include "solver/detail/clearing_bounds.h"

#include "solver/detail/chain_partners.h"

#include <algorithm>
#include <array>
#include <memory>

namespace tilvard::solver {
namespace {

constexpr int kMaxSteps = kMaxSolverTiles / 2;

// What one derivation did, over all its rounds and probes: the closures it recomputed and the
// step bounds it computed. Its cost follows these, for the count of work.
struct DerivationEffort {
    std::uint64_t closures = 0;
    std::uint64_t stepBounds = 0;
};

int halfUp(int count) {
    return (count + 1) / 2;
}

// Derives the bounds in rounds: the must-precede closure, the step bounds that follow from it,
// then the partners each tile can still have. A tile with a single possible partner is mated
// to it, which tightens the closure, and the rounds repeat until no new mate appears.
class BoundsDeriver {
public:
    BoundsDeriver(const ClearingState& state, ClearingBounds& bounds, bool probing)
        : state_(state), layout_(state.layout()), bounds_(bounds), probing_(probing) {}

    const DerivationEffort& effort() const { return effort_; }

    bool run() {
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

private:
    // Repeats the closure, the step bounds and the mating of single partners until no new
    // mate appears; false when a contradiction shows.
    bool settle() {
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

    // A tile with exactly two possible partners goes with one of them. Each choice is assumed
    // in turn and settled: a choice that leads to a contradiction cannot be the one taken, so
    // the other is forced, and when both fail the position is dead. Forcing a mate tightens
    // everything, so the probing starts over after each.
    bool probeMates() {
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
                if (withU && withV) {
                    restore(saved);
                    continue;
                }
                if (withU) {
                    restore(saved);
                    if (!assumeMate(t, u)) {
                        return false;
                    }
                }
                // The state now holds the settled bounds with the forced mate.
                forced = true;
                break;
            }
        }
        return true;
    }

    static bool hasTwoMembers(const TileSet& set) {
        TileSet rest = set;
        if (rest.empty()) {
            return false;
        }
        rest.erase(rest.first());
        return rest.hasOneMember();
    }

    bool assumeMate(int t, int u) {
        mateTiles(t, u);
        dirty_ = state_.remaining();
        return settle();
    }

    void mateTiles(int t, int u) {
        const auto a = static_cast<std::size_t>(t);
        const auto b = static_cast<std::size_t>(u);
        bounds_.mate[a] = static_cast<std::uint8_t>(u);
        bounds_.mate[b] = static_cast<std::uint8_t>(t);
        bounds_.before[a] |= bounds_.before[b];
        bounds_.before[b] = bounds_.before[a];
        mated_.insert(t);
        mated_.insert(u);
    }

    struct Snapshot {
        std::unique_ptr<ClearingBounds> bounds;
        TileSet mated;
    };
    void save(Snapshot& snapshot) const {
        if (!snapshot.bounds) {
            snapshot.bounds = std::make_unique<ClearingBounds>();
        }
        *snapshot.bounds = bounds_;
        snapshot.mated = mated_;
    }
    void restore(const Snapshot& snapshot) {
        bounds_ = *snapshot.bounds;
        mated_ = snapshot.mated;
    }

    std::span<const std::uint8_t> tiles() const {
        return {order_.data(), static_cast<std::size_t>(count_)};
    }
    bool inPlay(int tile) const { return state_.remaining().contains(tile); }

    // The tile with its mate: they go at one step, so whatever must go earlier than one of
    // them must go earlier than both.
    TileSet pairOf(int tile) const {
        TileSet pair;
        pair.insert(tile);
        if (bounds_.mate[static_cast<std::size_t>(tile)] != kNoMate) {
            pair.insert(bounds_.mate[static_cast<std::size_t>(tile)]);
        }
        return pair;
    }

    // The tiles that must be gone before a tile whose whole side is the given neighbours.
    TileSet sideClosure(std::span<const std::uint8_t> side) const {
        TileSet closure;
        for (const std::uint8_t n : side) {
            if (inPlay(n)) {
                closure |= bounds_.before[n];
                closure |= pairOf(n);
            }
        }
        return closure;
    }
    bool anyInPlay(std::span<const std::uint8_t> side) const {
        for (const std::uint8_t n : side) {
            if (inPlay(n)) {
                return true;
            }
        }
        return false;
    }
    bool blockedOnBothSides(int tile) const { return bothSides_.contains(tile); }

    // The tiles whose closure reads this tile's: those under it, beside it, and its mate.
    void markReaders(int tile) {
        const TileLinks& links = layout_.links(tile);
        for (const std::uint8_t n : links.openedTiles()) {
            if (inPlay(n)) {
                dirty_.insert(n);
            }
        }
        if (bounds_.mate[static_cast<std::size_t>(tile)] != kNoMate) {
            dirty_.insert(bounds_.mate[static_cast<std::size_t>(tile)]);
        }
    }

    // The least fixed point of: everything on a tile goes before it (with what goes before
    // that); when both sides of a tile are occupied, one whole side must go before it, so what
    // both side closures share goes before it; mates share their predecessors, and a mate of a
    // predecessor is a predecessor. Each rule is true of every clearing, so every set it
    // builds is too. A tile that would have to precede itself proves the position dead.
    bool closeBefore() {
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

    // Step bounds stay within 0..steps + 1, the range the per-step arrays hold: a bound past
    // the last step (or before the first) already proves the position dead, since the tile then
    // has no step left, and clamping it keeps that proof (earliest > latest) while keeping the
    // value inside the arrays and the 8-bit fields.
    //
    // The earliest step of a tile that needs every tile of the set gone first: for every step
    // s, the tiles of the set that cannot go before s need ceil(count / 2) steps from s on.
    int earliestAfter(const TileSet& set) const {
        std::array<int, kMaxSteps + 2> atStep{};
        int highest = 0;
        set.forEach([&](int x) {
            const int e = bounds_.earliest[static_cast<std::size_t>(x)];
            ++atStep[static_cast<std::size_t>(e)];
            highest = std::max(highest, e);
        });
        int bound = 1;
        int count = 0;
        for (int s = highest; s >= 1; --s) {
            count += atStep[static_cast<std::size_t>(s)];
            bound = std::max(bound, s + halfUp(count));
        }
        return std::min(bound, steps_ + 1);
    }
    // The mirror image: the latest step of a tile that every tile of the set must follow.
    int latestBefore(const TileSet& set) const {
        std::array<int, kMaxSteps + 2> atStep{};
        int lowest = steps_ + 1;
        set.forEach([&](int x) {
            const int l = bounds_.latest[static_cast<std::size_t>(x)];
            ++atStep[static_cast<std::size_t>(l)];
            lowest = std::min(lowest, l);
        });
        int bound = steps_;
        int count = 0;
        for (int s = lowest; s <= steps_; ++s) {
            count += atStep[static_cast<std::size_t>(s)];
            bound = std::min(bound, s - halfUp(count));
        }
        return std::max(bound, 0);
    }

    // Tiles in the order of their closures' sizes: a predecessor's closure is strictly smaller
    // than its successor's, so its bound is final when the successor reads it.
    void sortBySize(const std::array<std::uint8_t, kMaxSolverTiles>& sizes,
                    std::array<std::uint8_t, kMaxSolverTiles>& sorted) const {
        std::array<int, kMaxSolverTiles + 2> start{};
        for (const std::uint8_t t : tiles()) {
            ++start[static_cast<std::size_t>(sizes[t] + 1)];
        }
        for (int size = 1; size <= kMaxSolverTiles + 1; ++size) {
            start[static_cast<std::size_t>(size)] += start[static_cast<std::size_t>(size - 1)];
        }
        for (const std::uint8_t t : tiles()) {
            sorted[static_cast<std::size_t>(start[sizes[t]]++)] = t;
        }
    }

    bool stepBounds() {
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
                    e = std::max(e, std::min(viaLeft, viaRight));
                }
                bounds_.earliest[t] = static_cast<std::uint8_t>(e);
            }
            for (const std::uint8_t t : tiles()) {
                if (bounds_.mate[t] != kNoMate) {
                    bounds_.earliest[t] =
                        std::max(bounds_.earliest[t], bounds_.earliest[bounds_.mate[t]]);
                }
            }
        }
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
        return std::all_of(tiles().begin(), tiles().end(), [&](std::uint8_t t) {
            return bounds_.earliest[t] <= bounds_.latest[t];
        });
    }

    // Steps 1..s take off exactly 2s tiles: at least that many must be able to go by step s,
    // and no more than that many may be due by then.
    bool countingHolds() const {
        std::array<int, kMaxSteps + 2> byEarliest{};
        std::array<int, kMaxSteps + 2> byLatest{};
        for (const std::uint8_t t : tiles()) {
            ++byEarliest[bounds_.earliest[t]];
            ++byLatest[bounds_.latest[t]];
        }
        int canGo = 0;
        int due = 0;
        for (int s = 1; s <= steps_; ++s) {
            canGo += byEarliest[static_cast<std::size_t>(s)];
            due += byLatest[static_cast<std::size_t>(s)];
            if (canGo < 2 * s || due > 2 * s) {
                return false;
            }
        }
        return true;
    }

    // Two tiles can share a step only when neither must precede the other and their step
    // ranges meet; a mated tile is taken. A tile without a possible partner proves the
    // position dead; a tile with exactly one is mated to it. Returns the number of new mates,
    // or -1 when the position is dead.
    int matePartners() {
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
            partners &= dueBy[bounds_.latest[t]];
            partners &= notBefore[bounds_.earliest[t]];
            bounds_.partners[t] = partners;
            if (partners.empty()) {
                return -1;
            }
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
        if (newMates > 0) {
            dirty_ = state_.remaining();
        }
        return newMates;
    }

    const ClearingState& state_;
    const SolverLayout& layout_;
    ClearingBounds& bounds_;
    DerivationEffort effort_; // kept out of bounds_, which the probes restore
    bool probing_;
    std::array<std::uint8_t, kMaxSolverTiles> order_{};
    int count_ = 0;
    int steps_ = 0;
    TileSet mated_;
    TileSet bothSides_; // tiles with tiles in play on both sides
    TileSet dirty_;     // tiles whose closure must be recomputed
    std::array<std::uint8_t, kMaxSolverTiles> beforeSize_{};
    std::array<std::uint8_t, kMaxSolverTiles> afterSize_{};
};

} // namespace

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
