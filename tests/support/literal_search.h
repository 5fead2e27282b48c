#pragma once

#include "layout/model.h"

#include <cstdint>

namespace tilvard::solver {

enum class LiteralOutcome { Solved, Unsolvable, BudgetExhausted };

// The plain randomized depth-first clearing search without memory: at every level it shuffles
// the free tiles with random exchanges and tries every pair in order, backtracking out of dead
// ends. Complete but exponential; it serves as the reference that the fast search is checked
// and measured against. At most nodeBudget levels are entered. On Solved the model's
// solutionOrder holds the order, every tile ends removed and not available; otherwise the
// order is unchanged (after BudgetExhausted the flags are left as the search left them).
LiteralOutcome literalFindSolution(layout::Model& model, std::uint64_t nodeBudget = UINT64_MAX);

} // namespace tilvard::solver
