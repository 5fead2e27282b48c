#pragma once

#include "layout/model.h"

#include <cstdint>

namespace tilvard::bench {

// What one search of a layout cost.
struct ProbeResult {
    bool decided = false; // false when the work budget ran out first
    bool clearable = false;
    std::uint64_t work = 0; // the search's own count of work (see SearchStatistics::work)
    std::uint64_t positions = 0;
    std::uint64_t positionsPruned = 0;
    std::uint64_t boundsDerived = 0;
    std::uint64_t sideNodes = 0;
    double seconds = 0;
};

// Searches the model's layout once with a generator of the given seed, stopping once the work
// passes the budget.
ProbeResult probeSearch(layout::Model& model, std::uint64_t workBudget,
                        std::uint32_t generatorSeed = 1);

} // namespace tilvard::bench
