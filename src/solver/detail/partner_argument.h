#pragma once

#include "solver/detail/partner_rules.h"
#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_set.h"

#include <optional>
#include <stop_token>
#include <vector>

namespace tilvard::solver::explain {

// A proof that some tiles run out of partners. The chain's tiles must go one after another
// (each must precede the next), so they go in as many different steps, each with a partner of
// its own. The first of them is free only once every tile of before is gone, so every partner
// is a tile outside the chain and outside before that is still there when before is gone: a
// candidate. But no more than keepable candidates can stay together while before goes, which
// is fewer than the chain's length.
struct PartnerShortage {
    std::vector<int> chain; // in the order in which they must go
    TileSet before;         // what must be gone before the first of the chain is free
    // Every tile outside chain and before that can stay (with the chain's first tile) while
    // before goes, in index order.
    std::vector<int> candidates;
    int keepable = 0; // the most candidates that can stay together while before goes
};

// Looks for such a proof with every tile as the chain's first, those with fewer tiles before
// them first. mustPrecede is the result of
// mustPrecede(layout). Nothing when none is found or the stop was requested.
std::optional<PartnerShortage> findPartnerShortage(const SolverLayout& layout,
                                                   const std::vector<TileSet>& mustPrecede,
                                                   std::stop_token stop);
// The same for a caller that has the rounds from the start: removalRounds(layout).
std::optional<PartnerShortage> findPartnerShortage(const SolverLayout& layout,
                                                   const std::vector<TileSet>& mustPrecede,
                                                   const RemovalRounds& fromStart,
                                                   std::stop_token stop);

} // namespace tilvard::solver::explain
