#pragma once

#include "solver/detail/bounds_record.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/search_control.h"
#include "solver/detail/tile_set.h"

namespace tilvard::solver {

// Whether to probe the two choices of every tile with two possible partners: stronger, and
// several times as costly.
enum class Probing { Off, On };

// Fills the bounds of the position; false when they prove that it cannot be cleared: by the
// rounds of the closure, the step bounds and the partners, then by the partner argument over
// chains of tiles (chain_partners.h). Every rule it applies holds in every clearing, so false
// is never wrong: the search may drop the position. An odd number of tiles in play is refused at
// once: no clearing empties it.
bool deriveBounds(const ClearingState& state, ClearingBounds& bounds,
                  Probing probing = Probing::On);

// deriveBounds for a search: the derivation and its cost, by the closures and step bounds it
// computed over all its rounds and probes, are counted in the statistics.
bool deriveBounds(const ClearingState& state, ClearingBounds& bounds, Probing probing,
                  SearchStatistics& statistics);

} // namespace tilvard::solver
