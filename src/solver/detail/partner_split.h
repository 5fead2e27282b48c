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
// that is not in the chain and that it neither precedes nor follows; and as every tile that
// must go before the chain's first tile is gone before that tile's step, each partner stays
// until all of them are gone. So every clearing takes some set of as many partners as the
// chain has tiles, from the tiles outside the chain and outside what precedes its first, each
// after all that precedes the first: one of partnerSets. On layouts whose clearings fail only
// at the end, for want of partners for a column, a choice of partners forces at once the
// sides of the tiles around them, where a search over the sides alone enumerates those sides
// before it sees the column's end.
struct PartnerSplit {
    TileSet chainBefore;              // what must be gone before the chain's first tile goes
    std::vector<TileSet> partnerSets; // every choice of partners; none: no clearing at all
};

// A split of the closed order `before` on the tiles, over the chains that are beginnings of the
// longest chain from their first tile and have two tiles or more. For each length, the chain
// with the fewest sets of as many candidates is taken, if they are at most mostSets; of those,
// the one with the fewest partner sets, ties going to the longer chain, which constrains more
// partners in each set. A chain is passed over when as many of its candidates as it has tiles
// follow what precedes it anyway (its first tile's predecessors, none at all included): a
// group of those would be the whole tree again. Nothing when no chain is left.
std::optional<PartnerSplit> findPartnerSplit(const TileSet& tiles, const Precedence& before,
                                             std::size_t mostSets);

} // namespace tilvard::solver
