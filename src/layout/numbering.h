#pragma once

#include "layout/model.h"

namespace tilvard::layout {

// The most tiles numberTiles can number: ids are read as signed 8-bit values.
inline constexpr int kMaxNumberableTiles = 127;

// Renumbers the layer's tiles 1..tileCount in a sweep from the left: a tile is numbered only
// after the tiles touching its left side (slots 1 and 2), and among the tiles that are ready
// the one with the greatest y goes first, ties going to the earliest in the chain. Only ids
// change. Returns false, changing nothing, when the layer holds more than kMaxNumberableTiles.
[[nodiscard]] bool numberTiles(TLayer& layer);

} // namespace tilvard::layout
