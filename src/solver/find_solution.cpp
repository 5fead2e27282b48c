#include "solver/find_solution.h"

#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_search.h"
#include "solver/detail/free_test.h"
#include "solver/detail/order_recording.h"
#include "solver/detail/solver_layout.h"

#include <memory>

namespace tilvard::solver {
namespace {

// The flags a search that found no clearing leaves: nothing removed, and available exactly on
// the tiles of its first list, the layers' free lists.
void markFirstCandidates(const layout::Model& model) {
    for (layout::TLayer* layer = model.firstLayer; layer != nullptr; layer = layer->upper) {
        for (layout::TFreeEntry* entry = layer->freeList; entry != nullptr; entry = entry->next) {
            entry->tile->available = true;
        }
    }
}

void markAllRemoved(const layout::Model& model) {
    for (layout::TLayer* layer = model.firstLayer; layer != nullptr; layer = layer->upper) {
        for (layout::TTile* tile = layer->tiles; tile != nullptr; tile = tile->next) {
            tile->removed = true;
        }
    }
}

} // namespace

// The generator and the stop are not yet threaded through the search: until they are, this
// draws from the process's generator and ignores stops.
bool findSolution(layout::Model& model, random::Generator& /*generator*/) {
    clearSearchFlags(model);
    const int total = countTiles(model);
    // Nothing to take off: cleared as it stands, and the order keeps what it held.
    if (total == 0) {
        return true;
    }
    // Every step takes off two tiles, so an odd count never reaches zero. More tiles than
    // solutionOrder can hold lie outside the contract; they are refused rather than written
    // past its end.
    if (total % 2 != 0 || total > kMaxSolverTiles) {
        markFirstCandidates(model);
        return false;
    }
    const auto layout = std::make_unique<SolverLayout>(model);
    ClearingPlan plan;
    if (!planClearing(*layout, plan)) {
        markFirstCandidates(model);
        return false;
    }
    recordClearingOrder(*layout, plan, model);
    markAllRemoved(model);
    return true;
}

SearchOutcome findSolution(layout::Model& model, random::Generator& generator,
                           std::stop_token /*stop*/) {
    return findSolution(model, generator) ? SearchOutcome::cleared : SearchOutcome::notClearable;
}

} // namespace tilvard::solver
