#pragma once

#include "layout/limits.h"
#include "layout/model.h"
#include "random/random.h"

#include <array>
#include <optional>
#include <stop_token>
#include <string>

// The figures `kontrola` reports for one layout.
namespace tilvard::sada {

// The cells the tiles cover, inclusive: a tile at (x, y) covers x..x+1 and y..y+1.
struct CellBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

struct LayoutFigures {
    int tiles = 0;
    // Tiles in layers 1..7, at index layer - 1.
    std::array<int, layout::kLayerCount> perLayer{};
    // Layers holding at least one tile.
    int layersUsed = 0;
    // Nothing for a layout without tiles.
    std::optional<CellBox> box;
    bool clearable = false;
    // Why it cannot be cleared (one Czech sentence); empty when it can.
    std::string reason;
    // Random plays made and how many of them cleared the layout. A layout that cannot be
    // played (no tiles, an odd count, more tiles than a layout file holds) gets no plays, and
    // `noPlays` says why (Czech, without a full stop).
    int plays = 0;
    int clearedPlays = 0;
    std::string noPlays;
    // Why the layout cannot be written as a .mjo file although its count is allowed (a layer
    // holding more tiles than a file can number), in the generator's words; empty when it can.
    std::string mjoRefusal;
};

// The generator's refusal of a layer holding more tiles than a layout file can number, with
// the layer's count; nothing when every layer fits.
std::optional<std::string> overfullLayer(const std::array<int, layout::kLayerCount>& perLayer);

// "Nepovoleny pocet kostek (N; povoleno 2 az 144)": the one wording of the tile range.
std::string tileRangeText(int tiles);

// The counts and the box of the model as it stands.
LayoutFigures countTiles(const layout::Model& model);

// Everything: the counts, whether a clearing order exists (the reason when not) and the
// random player's successes over `plays` plays, all drawn from the given generator in that
// order (the search first, then the plays, as a save does). A layout whose tile count lies
// outside 2..144 cannot be saved or dealt and counts as not clearable; one with an odd count
// is searched (which explains it) but not played. Changes only the model's search flags, ids
// and solutionOrder.
LayoutFigures measureLayout(layout::Model& model, int plays, random::Generator& generator);

// The random player's successes over `plays` plays, the same statistic the editor shows for
// 250 plays: blocks of 250 go through solver::countClearingPlays, the rest through playOnce,
// all drawing from the one generator in turn.
int countClearedPlays(layout::Model& model, int plays, random::Generator& generator);

} // namespace tilvard::sada
