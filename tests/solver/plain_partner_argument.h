#pragma once

#include "solver/detail/partner_argument.h"
#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_set.h"

#include <optional>
#include <vector>

namespace tilvard::solver::testing {

// The partner shortage argued the plain way, as a reference for the one explainFailure uses:
// every question whether the tiles before a chain can go while some tiles stay is answered by
// taking every tile that can go off the whole layout, and the predecessors by rounds over the
// tiles in index order. Same answers, same tiles, far more removals.
std::vector<TileSet> plainMustPrecede(const SolverLayout& layout);
std::optional<explain::PartnerShortage>
plainPartnerShortage(const SolverLayout& layout, const std::vector<TileSet>& mustPrecede);

} // namespace tilvard::solver::testing
