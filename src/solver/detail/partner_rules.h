#pragma once

#include "solver/detail/clearing_state.h"
#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_set.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The rules about which tiles can go while others stay, and in which order tiles must go, that
// the search's partner argument (chain_partners.h) and the explanation's (partner_argument.h,
// explainFailure) both rest on. They rest on the one-at-a-time game: tiles are taken off singly,
// each free when it goes. Any clearing in pairs is such a sequence too (take the two tiles of a
// pair one after the other), so whatever this game rules out, the pair game rules out as well.
namespace tilvard::solver {

// The position reached from `from` by taking off, one at a time, every tile that can go while
// the tiles of keep stay. Freeness only grows as tiles go, so taking off any free tile outside
// keep never spoils a later step, and the greedy sequence reaches the one largest such set: a
// tile is free in some position of the game that keeps those tiles exactly when it is free here
// or was taken off on the way.
ClearingState clearedKeeping(const ClearingState& from, const TileSet& keep);
// The same from the start of the layout.
ClearingState clearedKeeping(const SolverLayout& layout, const TileSet& keep);

// The tiles that clearedKeeping takes off.
TileSet removableKeeping(const SolverLayout& layout, const TileSet& keep);

// For every tile, the tiles that must be gone before it can be free, in every clearing: what
// lies on it, and what lies before both of its sides when it has neighbours on both, with all
// of theirs in turn. The least solution of those rules, so every member is forced.
std::vector<TileSet> mustPrecede(const SolverLayout& layout);

// Whether every tile of before can be taken off one at a time from the start while the tiles
// of keep stay.
bool canRemoveKeeping(const SolverLayout& layout, const TileSet& before, const TileSet& keep);

// The one-at-a-time game from the start that takes off, round by round, every tile free at the
// round's start, until none is free: a tile goes in the round after the last of those that
// freed it.
struct RemovalRounds {
    std::vector<TileSet> taken;                        // taken[r - 1]: the tiles of round r
    std::array<std::uint8_t, kMaxSolverTiles> round{}; // the round that takes the tile, 0: none
    std::vector<ClearingState> positions;              // at the start of each round, if asked
};
RemovalRounds removalRounds(const SolverLayout& layout, bool withPositions = false);

// canRemoveKeeping for one set `before` and many sets to keep, answered from witnesses. A witness
// for a set to keep is a set of tiles, none of them kept, that holds all of before and can be taken
// off one at a time from the start. Keeping one more tile that a witness does not take off leaves
// it a witness, so a growing set to keep seldom needs a new removal; and the rounds of the game
// that keeps nothing (removalRounds), up to the one that takes the last of before, are a witness
// for every set to keep that they do not take, and so is what before needs of them. Where a
// removal is needed, it takes off only the tiles that can matter to
// before (its tiles, and what lies on or beside any of those, again and again), which changes no
// answer: any removal of before, taken to those tiles alone, is still a removal, as each of them
// waits only for such tiles. Of what a removal takes off, a witness keeps only what before needs:
// each of its tiles with what lies on it and the side it was freed from.
class KeepingWitnesses {
public:
    // fromStart: removalRounds(layout), which must outlive the witnesses.
    KeepingWitnesses(const SolverLayout& layout, const TileSet& before,
                     const RemovalRounds& fromStart);

    // A witness for keep: present exactly when canRemoveKeeping(layout, before, keep).
    std::optional<TileSet> of(const TileSet& keep) const;
    // A witness for keep and the tile, given a witness for keep.
    std::optional<TileSet> withOneMore(const TileSet& keep, const TileSet& witness, int tile) const;
    // A witness for keep that the rounds from the start give; nothing when they give none,
    // which proves nothing.
    std::optional<TileSet> fromStart(const TileSet& keep) const;

private:
    // What before needs of a removal that took each tile off in its round (0: not at all), given
    // that it took all of before.
    TileSet neededOf(const std::array<std::uint8_t, kMaxSolverTiles>& round) const;

    const SolverLayout& layout_;
    TileSet before_;
    const RemovalRounds& fromStart_;
    // When the rounds from the start take all of before: the tiles of those rounds up to the last
    // of before, a witness for any set to keep that holds none of them; and what before needs of
    // them, worked out when first asked for.
    std::optional<TileSet> roundsUpToBefore_;
    mutable std::optional<TileSet> neededFromStart_;
    // Before, and what lies on or beside any of these, worked out when first asked for.
    mutable std::optional<TileSet> matters_;
};

// Whether every tile of `gone` can be taken off from the state's position, one free tile at a
// time, while every tile of `stay` and `tile` stay in play, and `tile` is free at the end. Pairs
// are ignored, so true does not mean the position can get there; false means no clearing can.
bool canClearWhileStaying(const ClearingState& state, const TileSet& gone, const TileSet& stay,
                          int tile);

} // namespace tilvard::solver
