#pragma once

#include "solver/detail/clearing_bounds.h"
#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/search_control.h"
#include "solver/tuning.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tilvard::solver {

struct SearchOptions {
    // Probing at every position finds contradictions that the bounds without it miss, at several
    // times their cost; tests turn it off to drive the search through deep trees.
    Probing probing = Probing::On;
    // With few tiles in play, listing positions is cheaper than bounding them: positions with
    // fewer tiles than this that are not loose are searched on the failed-position memory
    // alone. Both ways are complete; only the work differs.
    int boundedFrom = tuning::kBoundedFrom;
    // The most clearable sets built backwards from the empty position (see ClearableEnds and
    // ExactSearch::run). 0 turns that direction off.
    std::size_t maxEndSets = tuning::kMaxEndSets;
    // The budget of the first turn (see ExactSearch::run): the search from the start may spend
    // this much before the search over sides and the sets first run, each with a share of it.
    std::uint64_t firstTryWork = tuning::kFirstTryWork;
    // Whether the search over sides takes part (see ExactSearch::run); tests turn it off to
    // drive the other two through layouts it would decide first.
    bool sideSearch = true;
};

// The complete depth-first search over positions: at each one it stops at a position already
// proved impossible, proves positions impossible with the bounds, tries only pairs that the
// bounds allow, best-ranked first, and spends a loose tile only as the partner of another.
// It takes turns with the search over sides and the clearable sets built backwards, and the
// first of them to decide gives the answer.
// True exactly when the position can be cleared; the plan then holds the clearing (appended)
// and the state is left cleared. On false the state and plan are as they were. When the
// control says stop, the search unwinds and returns false (control.stopped() tells the two
// apart). Draws only from the control's generator and adds its work to the control's counts.
bool exactClear(ClearingState& state, ClearingPlan& plan, SearchControl& control,
                const SearchOptions& options = {});

} // namespace tilvard::solver
