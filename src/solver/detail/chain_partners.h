#pragma once

#include "solver/detail/bounds_record.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/tile_set.h"

#include <optional>

namespace tilvard::solver {

// The partner argument: a tile t, the tiles `chain` that come off at t's step or later and
// can have no partner among those (so each needs a partner of its own from outside), and
// `candidates`, every tile that can be such a partner. No choice of one partner each among
// the candidates lets the tiles before t go while the chain, everything after t and the
// chosen partners stay.
struct PartnerShortage {
    int tile = -1;
    TileSet chain;
    TileSet candidates;
};

// Looks for a partner shortage in the position with its settled bounds; one found proves that
// the position cannot be cleared. Looks only where the candidates are few enough to try every
// choice, so finding none proves nothing.
std::optional<PartnerShortage> findPartnerShortage(const ClearingState& state,
                                                   const ClearingBounds& bounds);

} // namespace tilvard::solver
