/*
 * Compares the plan's size with the model before recording anything, then reports on the recorded
 * order.
 */
#include "plan_check.h"

#include "random/random.h"
#include "solver/detail/order_recording.h"

namespace tilvard::solver {

std::string planViolations(tilvard::testing::LayoutFixture& fixture, const SolverLayout& layout,
                           const ClearingPlan& plan) {
    // Each pair takes two tiles, so 3 pairs for 8 tiles are refused here.
    if (2 * plan.size() != fixture.model.totalTiles) {
        return "the plan holds " + std::to_string(plan.size()) + " pairs";
    }
    recordClearingOrder(layout, plan, fixture.model, random::processGenerator());
    return tilvard::testing::clearingOrderViolations(fixture.model);
}

} // namespace tilvard::solver
