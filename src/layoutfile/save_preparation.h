#pragma once

#include "layout/model.h"

#include <optional>
#include <string>

namespace tilvard::layoutfile {

// The checks and preparations of a save before its caption and its file: the tile total
// must be 2..144, every layer is numbered, and a clearing order is searched for. Returns the
// caption of the refusal, or nothing when the model is ready for formatLayoutFile (ids
// numbered, solutionOrder holding a clearing order). A refusal writes nothing.
std::optional<std::string> prepareForSave(layout::Model& model);

// The part of prepareForSave before the search: the tile total must be 2..144 and every layer
// is numbered. Returns the caption of the refusal, or nothing. For a save that runs its search
// itself (the editor's, which may be cancelled).
std::optional<std::string> numberTilesForSave(layout::Model& model);

} // namespace tilvard::layoutfile
