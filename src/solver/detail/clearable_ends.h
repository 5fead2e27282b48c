#pragma once

#include "random/random.h"
#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/search_control.h"
#include "solver/detail/tile_set.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tilvard::solver {

// The positions that can be cleared, built backwards from the empty one: a clearing read
// backwards puts pairs of tiles back, each pair free where it lands, and every position on
// the way holds, with a tile, every tile under it (a tile under another cannot have gone
// first). So the clearable sets of k tiles are exactly the sets of k - 2 clearable tiles plus
// a pair that is free there, keeping that closure. Where a layout fails only in its last
// steps, few such sets exist, and this direction meets the contradiction at once, while the
// search from the start walks every order of the independent part first.
class ClearableEnds {
public:
    // Builds the levels 2, 4, ... from the empty set within the tiles in play, until a level
    // is empty (nothing of that size, hence nothing larger, can be cleared), the whole
    // position is reached, or the sets held would pass `maxSets`. Counts each set built as a
    // position of the control's work and stops when the control says so. Called again with
    // the same tiles in play, it goes on from where it stopped, to the sets one build with
    // the larger limit would hold; with other tiles in play it starts over.
    void build(const ClearingState& state, std::size_t maxSets, SearchControl& control);

    // Whether the levels reach the whole position: then they decide it.
    bool decided() const { return decided_; }
    bool clearable() const { return clearable_; }
    // Whether the levels decide positions of `count` tiles: those up to the last level built,
    // and all sizes once a level came out empty.
    bool decides(int count) const { return count <= decidedUpTo_ || (decided_ && !clearable_); }
    // Whether the position of `count` tiles can be cleared. Precondition: decides(count).
    bool canClear(const TileSet& remaining, int count) const;
    // Clears a position that canClear, drawing each pair at random among the pairs that keep
    // it clearable, and appends the pairs to the plan.
    void clear(ClearingState& state, ClearingPlan& plan, random::Generator& generator) const;

private:
    // Whether the set is one of the clearable sets built (the empty set always is).
    bool holds(const TileSet& set) const;
    // Adds a non-empty set of the given hash; false when it was there already.
    bool add(const TileSet& set, std::size_t hash);
    void grow();

    // Every clearable set built, of all sizes, under open addressing, with a fingerprint of
    // its hash (never 0; 0 marks a free slot) so that most probes compare one word, in one
    // cache line per slot. The empty set is clearable but never stored.
    struct Slot {
        TileSet set;
        std::uint32_t print = 0;
    };
    std::vector<Slot> table_;
    std::size_t mask_ = 0;
    std::size_t stored_ = 0;
    // The sets of the last level built and of the one being built.
    std::vector<TileSet> level_;
    std::vector<TileSet> next_;
    // The sets one set of the last level extends to, with their hashes.
    struct Candidate {
        TileSet set;
        std::size_t hash = 0;
    };
    std::vector<Candidate> candidates_;
    // Where a build that stopped goes on: the size of the level being built and the set of
    // the last level being extended; and the tiles in play it was built for.
    TileSet inPlay_;
    int building_ = 2;
    std::size_t resumeAt_ = 0;
    bool started_ = false;
    int decidedUpTo_ = 0;
    bool decided_ = false;
    bool clearable_ = false;
};

} // namespace tilvard::solver
