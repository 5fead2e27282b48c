#pragma once

#include "layout/model.h"

namespace tilvard::solver::reference {

// The random player written step by step from its description, on the model's own records:
// the reference that the fast player must match draw for draw and flag for flag.
bool literalPlayOnce(layout::Model& model);

} // namespace tilvard::solver::reference
