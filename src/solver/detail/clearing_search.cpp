#include "solver/detail/clearing_search.h"

#include "solver/detail/clearing_bounds.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/exact_search.h"
#include "solver/detail/greedy_clearing.h"
#include "solver/detail/reserve_clearing.h"
#include "solver/detail/tile_preference.h"
#include "solver/tuning.h"

#include <memory>

namespace tilvard::solver {
namespace {

// Greedy plays are cheap and clear almost every layout that can be cleared at the first try.
// The first ones rank tiles by the layout alone, so a typical layout is answered before any
// bounds are derived; the later ones use the bounds, which also know what is due when.
constexpr int kPlaysByLayout = tuning::kPlaysByLayout;
constexpr int kPlaysByBounds = tuning::kPlaysByBounds;

bool playGreedily(const ClearingState& state, TilePreference& preference, int plays,
                  ClearingPlan& plan, random::Generator& generator) {
    for (int play = 0; play < plays; ++play) {
        if (play > 0) {
            preference.redrawTies(state.remaining());
        }
        if (greedyClear(state, preference, plan, generator)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool planClearing(const SolverLayout& layout, ClearingPlan& plan, SearchControl& control) {
    random::Generator& generator = control.generator();
    ClearingState state(layout);
    // Every step needs two free tiles; with one, no step can be taken at all.
    if (state.freeTiles().size() < 2) {
        return false;
    }
    const TileSet loose = state.looseTiles();
    if (reserveSuffices(state, loose)) {
        clearWithReserve(state, loose, plan, generator);
        return true;
    }
    TilePreference preference(generator);
    preference.rankByLayout(layout);
    if (playGreedily(state, preference, kPlaysByLayout, plan, generator)) {
        return true;
    }
    const auto bounds = std::make_unique<ClearingBounds>();
    if (!deriveBounds(state, *bounds, Probing::On, control.statistics())) {
        return false;
    }
    preference.rankByBounds(state.remaining(), *bounds);
    if (playGreedily(state, preference, kPlaysByBounds, plan, generator)) {
        return true;
    }
    return exactClear(state, plan, control);
}

} // namespace tilvard::solver
