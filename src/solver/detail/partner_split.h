#pragma once

#include "solver/detail/pair_schedule.h"
#include "solver/detail/tile_set.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tilvard::solver {

// A split of every clearing by the partners of a chain of tiles that must go one after another.
//
// The chain's tiles go in as many different steps, so each is taken with a partner of its own
// that is not in the chain; and as every tile that must go before the chain's first tile is
// gone before that tile's step, each partner stays until all of them are gone. So every
// clearing takes some set of as many partners as the chain has tiles, from the tiles outside
// the chain and outside what precedes its first, each after all that precedes the first: one
// of partnerSets. On layouts whose clearings fail only at the end, for want of partners for a
// column, a choice of partners forces at once the sides of the tiles around them, where a
// search over the sides alone enumerates those sides before it sees the column's end.
struct PartnerSplit {
    TileSet chainBefore;              // what must be gone before the chain's first tile goes
    std::vector<TileSet> partnerSets; // every choice of partners; none: no clearing at all
};

// The split of the fewest partner sets over the chains of the closed order `before` on the
// tiles (each chain the longest from its first tile, or a beginning of it), if it has at most
// mostSets of them and its chain has two tiles or more; nothing otherwise.
std::optional<PartnerSplit> findPartnerSplit(const TileSet& tiles, const Precedence& before,
                                             std::size_t mostSets);

} // namespace tilvard::solver
