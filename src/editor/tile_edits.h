#pragma once

#include "editor/edit_rules.h"
#include "editor/tile_list.h"

#include <optional>

// The editor's operations on many tiles at once, as pure functions over a layout given as a
// tile list (tilesOf). Each returns the list the layout is to hold and the tiles it placed, or
// the rule that refused it, in which case the layout stays as it was. Tiles the operation
// keeps stay in their order; tiles it moves keep their place in the order; tiles it adds come
// after all others.
namespace tilvard::editor {

struct EditResult {
    TileList tiles;  // the whole layout after the edit
    TileList placed; // the tiles the edit put down (moved, mirrored, pasted, filled, added)
    std::optional<Refusal> refusal;
    int leftOut = 0; // fill: places left out because a tile would overlap or leave the positions
    bool done() const { return !refusal.has_value(); }
};

// The tiles of the layout whose blocks lie wholly inside the rectangle of cells, in layout
// order: those of the one layer `layerNumber`, or of every layer listed in `layers` when
// `layerNumber` is 0.
TileList selectInRect(const TileList& layout, const CellRect& cells, int layerNumber,
                      const std::vector<int>& layers = {});

// The selection with one tile added, or taken out when it is in: the tile whose block covers
// the cell, of the one layer `layerNumber`, or of the highest layer listed in `layers` when
// `layerNumber` is 0. Without such a tile the selection stays as it is. In layout order.
TileList toggleInSelection(const TileList& layout, const TileList& selection, int x, int y,
                           int layerNumber, const std::vector<int>& layers = {});

// Takes the selected tiles out.
EditResult deleteTiles(const TileList& layout, const TileList& selection);

// Moves the selected tiles by (dx, dy) cells, each in its layer.
EditResult moveTiles(const TileList& layout, const TileList& selection, int dx, int dy);

enum class MirrorAxis {
    leftRight, // x mirrored about the selection's vertical centre line
    topBottom, // y mirrored about its horizontal centre line
};

// Mirrors the selected tiles about the centre of the smallest rectangle that holds them all
// (over all their layers), each staying in its layer.
EditResult mirrorTiles(const TileList& layout, const TileList& selection, MirrorAxis axis);

// Adds the clip's tiles (places relative to its top-left, layer 1 its lowest) with its top-left
// at (x, y) and its lowest layer on layer `baseLayer`.
EditResult pasteTiles(const TileList& layout, const TileList& clip, int x, int y, int baseLayer);

// The tiles of a clip placed as pasteTiles would place them, without any check: the preview.
TileList placeClip(const TileList& clip, int x, int y, int baseLayer);

// The clip of a selection: its places moved so that its smallest x, y are 0 and its lowest
// layer is 1, in selection order.
TileList clipOf(const TileList& selection);

// Fills the rectangle spanned by two cells of one layer with tiles at whole-tile spacing,
// starting at the first cell and stepping two cells towards the second, as far as a tile still
// starts within the rectangle. Places where a tile would overlap one of the layer or leave the
// positions are left out and counted; the count rules refuse the fill as a whole.
EditResult fillRect(const TileList& layout, int layerNumber, int fromX, int fromY, int toX,
                    int toY);

} // namespace tilvard::editor
