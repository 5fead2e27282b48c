#include "solver/find_solution.h"

#include "solver/literal_search.h"

namespace tilvard::solver {

bool findSolution(layout::Model& model) {
    return literalFindSolution(model) == LiteralOutcome::Solved;
}

} // namespace tilvard::solver
