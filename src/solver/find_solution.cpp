#include "solver/find_solution.h"

#include "layout/ranges.h"
#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_search.h"
#include "solver/detail/order_recording.h"
#include "solver/detail/search_control.h"
#include "solver/detail/solver_layout.h"
#include "solver/search_entry.h"

#include <memory>
#include <utility>

namespace tilvard::solver {
namespace {

// The flags a search that found no clearing leaves: nothing removed, and available exactly on
// the tiles of its first list, the layers' free lists.
void markFirstCandidates(const layout::Model& model) {
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (layout::TTile& tile : layout::freeTiles(layer)) {
            tile.available = true;
        }
    }
}

void markAllRemoved(const layout::Model& model) {
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (layout::TTile& tile : layout::tiles(layer)) {
            tile.removed = true;
        }
    }
}

} // namespace

SearchOutcome findSolutionUnder(layout::Model& model, SearchControl& control) {
    clearSearchFlags(model);
    const int total = countTiles(model);
    // Nothing to take off: cleared as it stands, and the order keeps what it held.
    if (total == 0) {
        return SearchOutcome::cleared;
    }
    // Every step takes off two tiles, so an odd count never reaches zero. More tiles than
    // solutionOrder can hold lie outside the contract; they are refused rather than written
    // past its end.
    if (total % 2 != 0 || total > kMaxSolverTiles) {
        markFirstCandidates(model);
        return SearchOutcome::notClearable;
    }
    const auto layout = std::make_unique<SolverLayout>(model);
    ClearingPlan plan;
    if (!planClearing(*layout, plan, control)) {
        markFirstCandidates(model);
        return control.stopped() ? SearchOutcome::cancelled : SearchOutcome::notClearable;
    }
    recordClearingOrder(*layout, plan, model, control.generator());
    markAllRemoved(model);
    return SearchOutcome::cleared;
}

bool findSolution(layout::Model& model, random::Generator& generator) {
    SearchControl control(generator);
    return findSolutionUnder(model, control) == SearchOutcome::cleared;
}

SearchOutcome findSolution(layout::Model& model, random::Generator& generator,
                           std::stop_token stop) {
    SearchControl control(generator, std::move(stop));
    return findSolutionUnder(model, control);
}

} // namespace tilvard::solver
