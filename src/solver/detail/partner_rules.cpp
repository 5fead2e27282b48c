#include "solver/detail/partner_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
    // least solution, in whatever order the tiles are visited; each round adds a member or ends
    // the loop. What a tile must wait for comes from the tiles above it and beside it, so the
    // upper layers (the higher indices) go first, and most layouts settle in two rounds.
    for (bool changed = true; changed;) {
        changed = false;
        for (int tile = layout.size() - 1; tile >= 0; --tile) {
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

RemovalRounds removalRounds(const SolverLayout& layout, bool withPositions) {
    RemovalRounds rounds;
    ClearingState state(layout);
    while (!state.freeTiles().empty()) {
        const TileSet free = state.freeTiles();
        rounds.taken.push_back(free);
        if (withPositions) {
            rounds.positions.push_back(state);
        }
        free.forEach([&](int tile) {
            rounds.round[static_cast<std::size_t>(tile)] =
                static_cast<std::uint8_t>(rounds.taken.size());
            state.remove(tile);
        });
    }
    return rounds;
}

KeepingWitnesses::KeepingWitnesses(const SolverLayout& layout, const TileSet& before,
                                   const RemovalRounds& fromStart)
    : layout_(layout), before_(before), fromStart_(fromStart) {
    bool allTaken = true;
    std::size_t last = 0;
    before.forEach([&](int tile) {
        const std::size_t round = fromStart.round[static_cast<std::size_t>(tile)];
        allTaken = allTaken && round != 0;
        last = std::max(last, round);
    });
    if (allTaken && !before.empty()) {
        roundsUpToBefore_.emplace();
        for (std::size_t round = 0; round < last; ++round) {
            *roundsUpToBefore_ |= fromStart.taken[round];
        }
    }
}

std::optional<TileSet> KeepingWitnesses::of(const TileSet& keep) const {
    if (before_.empty()) {
        return TileSet{};
    }
    if (!(before_ & keep).empty()) {
        return std::nullopt;
    }
    if (std::optional<TileSet> witness = fromStart(keep)) {
        return witness;
    }
    // Rounds of the game within the tiles that matter, keeping keep: each takes off every tile
    // free at its start, so what frees a tile went in an earlier round. Up to the first round from
    // the start that takes a tile of keep, the rounds from the start are such rounds, so the game
    // goes on from there.
    if (!matters_) {
        matters_.emplace(before_);
        for (TileSet next = before_; !next.empty();) {
            const int tile = next.first();
            next.erase(tile);
            const TileLinks& links = layout_.links(tile);
            for (const auto neighbours :
                 {links.aboveTiles(), links.leftTiles(), links.rightTiles()}) {
                for (const std::uint8_t n : neighbours) {
                    if (!matters_->contains(n)) {
                        matters_->insert(n);
                        next.insert(n);
                    }
                }
            }
        }
    }
    std::size_t shared = fromStart_.taken.size();
    keep.forEach([&](int tile) {
        const std::size_t taken = fromStart_.round[static_cast<std::size_t>(tile)];
        if (taken != 0) {
            shared = std::min(shared, taken - 1);
        }
    });
    std::array<std::uint8_t, kMaxSolverTiles> round{};
    TileSet inPlay = layout_.allTiles();
    for (std::size_t r = 0; r < shared; ++r) {
        inPlay.subtract(fromStart_.taken[r]);
        fromStart_.taken[r].forEach(
            [&](int t) { round[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(r + 1); });
    }
    TileSet movable = without(*matters_ & inPlay, keep);
    TileSet left = before_ & inPlay;
    const auto allGone = [&](std::span<const std::uint8_t> tiles) {
        for (const std::uint8_t t : tiles) {
            if (inPlay.contains(t)) {
                return false;
            }
        }
        return true;
    };
    // Only a tile next to or under one that went can be newly free.
    TileSet check = movable;
    for (auto r = static_cast<std::uint8_t>(shared + 1); !left.empty(); ++r) {
        TileSet free;
        check.forEach([&](int t) {
            const TileLinks& links = layout_.links(t);
            if (allGone(links.aboveTiles()) &&
                (allGone(links.leftTiles()) || allGone(links.rightTiles()))) {
                free.insert(t);
            }
        });
        if (free.empty()) {
            return std::nullopt;
        }
        check = TileSet{};
        free.forEach([&](int t) {
            round[static_cast<std::size_t>(t)] = r;
            for (const std::uint8_t n : layout_.links(t).openedTiles()) {
                check.insert(n);
            }
        });
        inPlay.subtract(free);
        movable.subtract(free);
        left.subtract(free);
        check &= movable;
    }
    return neededOf(round);
}

std::optional<TileSet> KeepingWitnesses::fromStart(const TileSet& keep) const {
    if (before_.empty()) {
        return TileSet{};
    }
    if (!roundsUpToBefore_ || !(before_ & keep).empty()) {
        return std::nullopt;
    }
    if ((*roundsUpToBefore_ & keep).empty()) {
        return roundsUpToBefore_;
    }
    if (!neededFromStart_) {
        neededFromStart_ = neededOf(fromStart_.round);
    }
    if ((*neededFromStart_ & keep).empty()) {
        return neededFromStart_;
    }
    return std::nullopt;
}

TileSet KeepingWitnesses::neededOf(const std::array<std::uint8_t, kMaxSolverTiles>& round) const {
    // A tile needs what lies on it and one side that went in earlier rounds: an empty side, or
    // the side with fewer tiles when both went.
    const auto wentBefore = [&](std::span<const std::uint8_t> tiles, std::uint8_t limit) {
        for (const std::uint8_t t : tiles) {
            if (round[t] == 0 || round[t] >= limit) {
                return false;
            }
        }
        return true;
    };
    TileSet needed;
    for (TileSet next = before_; !next.empty();) {
        const int tile = next.first();
        next.erase(tile);
        needed.insert(tile);
        const TileLinks& links = layout_.links(tile);
        const std::uint8_t limit = round[static_cast<std::size_t>(tile)];
        std::span<const std::uint8_t> side = links.leftTiles();
        if (!wentBefore(side, limit) ||
            (wentBefore(links.rightTiles(), limit) && links.rightCount < links.leftCount)) {
            side = links.rightTiles();
        }
        for (const auto neighbours : {links.aboveTiles(), side}) {
            for (const std::uint8_t n : neighbours) {
                if (!needed.contains(n)) {
                    next.insert(n);
                }
            }
        }
    }
    return needed;
}

std::optional<TileSet> KeepingWitnesses::withOneMore(const TileSet& keep, const TileSet& witness,
                                                     int tile) const {
    if (!witness.contains(tile)) {
        return witness;
    }
    TileSet more = keep;
    more.insert(tile);
    return of(more);
}

bool canClearWhileStaying(const ClearingState& state, const TileSet& gone, const TileSet& stay,
                          int tile) {
    TileSet kept = stay;
    kept.insert(tile);
    const ClearingState end = clearedKeeping(state, kept);
    return (gone & end.remaining()).empty() && end.isFree(tile);
}

} // namespace tilvard::solver
