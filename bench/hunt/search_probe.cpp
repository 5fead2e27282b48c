/*
 * Runs one solver search under a work budget, times it with a steady clock, and copies the outcome
 * and the control's counters into a plain result.
 */
#include "search_probe.h"

#include "random/random.h"
#include "solver/detail/search_control.h"
#include "solver/search_entry.h"

#include <chrono>

namespace tilvard::bench {

ProbeResult probeSearch(layout::Model& model, std::uint64_t workBudget,
                        std::uint32_t generatorSeed) {
    // Built afresh in each call, so no generator state carries over from an earlier probe.
    random::Generator generator(generatorSeed);
    solver::SearchControl control(generator, {}, workBudget);
    const auto start = std::chrono::steady_clock::now();
    const solver::SearchOutcome outcome = solver::findSolutionUnder(model, control);
    // Spans the search call alone, without the setup above.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    ProbeResult result;
    // A cancelled search leaves both flags false, so read clearable only when decided is true.
    result.decided = outcome != solver::SearchOutcome::cancelled;
    result.clearable = outcome == solver::SearchOutcome::cleared;
    result.work = control.statistics().work();
    result.positions = control.statistics().positions;
    result.positionsPruned = control.statistics().positionsPruned;
    result.boundsDerived = control.statistics().boundsDerived;
    result.sideNodes = control.statistics().sideNodes;
    result.seconds = elapsed.count();
    return result;
}

} // namespace tilvard::bench
