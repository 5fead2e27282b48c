#pragma once

#include "solver/detail/pair_schedule.h"
#include "solver/detail/tile_set.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tilvard::solver {

// A split of every clearing by the partners that the tiles under a set of tiles need.
//
// Take the tiles that must go before some tile (partnersFollow), and the tiles that must go
// after all of them. Once the last of partnersFollow is gone, every one of the latter is still
// there, and they go in pairs among themselves or with tiles from outside both sets. A tile of
// them that must go before or after each of the others pairs with none of them, and the rest
// can pair among themselves only if they are even in number; so at least that many tiles from
// outside are still there too. In every clearing, then, all the tiles of one of partnerSets
// (the sets of that many tiles from outside) go after all of partnersFollow. On layouts whose
// clearings fail only at the end, for want of partners for a column, a choice of partners
// forces at once the sides of the tiles around them, where a search over the sides alone
// enumerates those sides before it sees the column's end.
struct PartnerSplit {
    TileSet partnersFollow;           // what every tile of partnerSets' sets must follow
    std::vector<TileSet> partnerSets; // every choice of partners; none: no clearing at all
};

// The split of the closed order `before` on the tiles with the fewest partner sets, at most
// mostSets, over the sets of predecessors of its tiles; of equal ones the one whose sets are
// larger, as each constrains more tiles. Nothing when no tile's predecessors need two
// partners or more within the bound.
std::optional<PartnerSplit> findPartnerSplit(const TileSet& tiles, const Precedence& before,
                                             std::size_t mostSets);

} // namespace tilvard::solver
