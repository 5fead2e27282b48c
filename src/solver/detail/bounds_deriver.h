#pragma once

#include "solver/detail/bounds_record.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/tile_set.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

// The derivation of ClearingBounds (see clearing_bounds.h), split by role: clearing_bounds.cpp
// runs the rounds and the probing of mates, bounds_closure.cpp closes "must go before",
// bounds_steps.cpp derives the step bounds and checks the counts per step, and
// bounds_partners.cpp finds the partners each tile can still have and mates single ones.
namespace tilvard::solver {

inline constexpr int kMaxSteps = kMaxSolverTiles / 2;

// What one derivation did, over all its rounds and probes: the closures it recomputed and the
// step bounds it computed. Its cost follows these, for the count of work.
struct DerivationEffort {
    std::uint64_t closures = 0;
    std::uint64_t stepBounds = 0;
};

inline int halfUp(int count) {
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

    bool run();

private:
    // Repeats the closure, the step bounds and the mating of single partners until no new
    // mate appears; false when a contradiction shows.
    bool settle();

    // A tile with exactly two possible partners goes with one of them. Each choice is assumed
    // in turn and settled: a choice that leads to a contradiction cannot be the one taken, so
    // the other is forced, and when both fail the position is dead. Forcing a mate tightens
    // everything, so the probing starts over after each.
    bool probeMates();

    static bool hasTwoMembers(const TileSet& set) {
        TileSet rest = set;
        if (rest.empty()) {
            return false;
        }
        rest.erase(rest.first());
        return rest.hasOneMember();
    }

    bool assumeMate(int t, int u);

    void mateTiles(int t, int u);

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
    bool closeBefore();

    // Step bounds stay within 0..steps + 1, the range the per-step arrays hold: a bound past
    // the last step (or before the first) already proves the position dead, since the tile then
    // has no step left, and clamping it keeps that proof (earliest > latest) while keeping the
    // value inside the arrays and the 8-bit fields.
    //
    // The earliest step of a tile that needs every tile of the set gone first: for every step
    // s, the tiles of the set that cannot go before s need ceil(count / 2) steps from s on.
    int earliestAfter(const TileSet& set) const;
    // The mirror image: the latest step of a tile that every tile of the set must follow.
    int latestBefore(const TileSet& set) const;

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

    bool stepBounds();

    // Steps 1..s take off exactly 2s tiles: at least that many must be able to go by step s,
    // and no more than that many may be due by then.
    bool countingHolds() const;

    // Two tiles can share a step only when neither must precede the other and their step
    // ranges meet; a mated tile is taken. A tile without a possible partner proves the
    // position dead; a tile with exactly one is mated to it. Returns the number of new mates,
    // or -1 when the position is dead.
    int matePartners();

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

} // namespace tilvard::solver
