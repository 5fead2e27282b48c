#pragma once

#include "layout/model.h"

#include <string>

namespace tilvard::testing {

// The bytes a manual save writes for the model, with a fixed generator for the search; empty
// when it cannot be saved.
std::string savedBytes(const layout::Model& model);

} // namespace tilvard::testing
