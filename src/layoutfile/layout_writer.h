#pragma once

#include "layout/model.h"
#include "layoutfile/face_deal.h"

#include <string>

// The .mjo writer: a URL-encoded variable list on one line, the variables in a fixed order.
namespace tilvard::layoutfile {

// The bytes of the layout file of a model that is ready to be saved: every layer numbered
// (ids 1..tileCount) and positions 1..totalTiles of solutionOrder holding a clearing order.
// With a face table the file is a generated one (kind digit 0, the faces of pairs
// 1..totalTiles/2 in "&o="), without one a manual file (kind digit 1, no "&o=").
// Throws std::logic_error, writing nothing, when the clearing order does not hold every tile
// of the model exactly once or the tile total is outside 2..144.
std::string formatLayoutFile(const layout::Model& model, const FaceTable* faces);

} // namespace tilvard::layoutfile
