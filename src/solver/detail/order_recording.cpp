/*
 * Replays the plan on a fresh state, numbering tiles as they become free, so that each pair can be
 * put in order before it is written to the model.
 */
#include "solver/detail/order_recording.h"

#include "solver/detail/clearing_state.h"
#include "solver/detail/random_choice.h"

#include <array>
#include <utility>

namespace tilvard::solver {

void recordClearingOrder(const SolverLayout& layout, const ClearingPlan& plan, layout::Model& model,
                         random::Generator& generator) {
    ClearingState state(layout);
    // When each tile joined the list of free tiles; kNever while it has not.
    constexpr int kNever = 1 << 20;
    std::array<int, kMaxSolverTiles> joined{};
    joined.fill(kNever);
    int next = 0;
    for (const std::uint8_t tile : layout.topList()) {
        joined[tile] = next++;
    }
    for (int k = 0; k < plan.size(); ++k) {
        int first = plan[k].first;
        int second = plan[k].second;
        // Read before the removals below, which change the list of free tiles.
        const bool onlyChoice = state.freeTiles().size() == 2;
        if (onlyChoice
                ? joined[static_cast<std::size_t>(second)] < joined[static_cast<std::size_t>(first)]
                : randomCoin(generator)) {
            std::swap(first, second);
        }
        state.remove(first);
        state.remove(second);
        // Both tiles are already off here, so a neighbour that needed both gone counts as free.
        // The swap above decides whose neighbours get the lower numbers.
        for (const int taken : {first, second}) {
            for (const std::uint8_t n : layout.links(taken).openedTiles()) {
                // A neighbour opened by both tiles keeps its first number.
                if (state.isFree(n) && joined[n] == kNever) {
                    joined[n] = next++;
                }
            }
        }
        // Indices count from 0: k = 1 fills 2 and 3.
        model.solutionOrder[static_cast<std::size_t>(2 * k)] = layout.tile(first);
        model.solutionOrder[static_cast<std::size_t>(2 * k + 1)] = layout.tile(second);
    }
}

} // namespace tilvard::solver
