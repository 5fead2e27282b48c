#pragma once

#include "editor/tile_list.h"

#include <optional>
#include <string>

// The rules a layout must keep after an editing operation, and the refusal that names the
// first rule an operation would break.
namespace tilvard::editor {

// The most tiles a layout may hold, as a saved file can; and the most in one layer, as the
// numbering of a layer's tiles can count them.
inline constexpr int kMaxEditedTiles = 144;
inline constexpr int kMaxEditedLayerTiles = 127;

enum class EditRule {
    overlap,          // two tiles of a layer would share a cell
    outsidePositions, // a position past -128..127
    tooManyTiles,     // more than kMaxEditedTiles in the layout
    layerTooFull,     // more than kMaxEditedLayerTiles in one layer
    pastTopLayer,     // pasted layers would reach above layer 7
    nothingSelected,  // the operation needs a selection
    clipboardEmpty,   // the clipboard holds no tiles
    hiddenLayer,      // the current layer is hidden and the mouse does not edit it
};

// Why an operation changed nothing: the rule, and the tile that broke it (its place after the
// operation), or for the count rules the count it would have reached in `where.x`.
struct Refusal {
    EditRule rule = EditRule::overlap;
    TileAt where{};
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

// The refusal as the end of a Czech sentence without diacritics, e.g. "kostka ve vrstve 2 na
// 5,7 by se prekryvala s jinou kostkou".
std::string refusalText(const Refusal& refusal);

// Checks a whole layout after an operation: positions within range, no overlap within a layer,
// and the count rules, which refuse only a count that grew past its limit (`before` is the
// layout the operation started from), so a layout that is over a limit already can still be
// moved or mirrored. The first tile in list order that breaks a rule is named; of two that
// overlap, the one among `placed` (what the operation put down).
std::optional<Refusal> checkTiles(const TileList& tiles, const TileList& before,
                                  const TileList& placed = {});

} // namespace tilvard::editor
