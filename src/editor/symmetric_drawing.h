#pragma once

#include "editor/tile_edits.h"
#include "editor/tile_list.h"

// Symmetric drawing: every add and remove repeated across a vertical axis, a horizontal axis
// or both. An axis is kept as the sum s of a position and its mirror image: a tile at x has its
// image at s - x, cell c mirrors to cell s + 1 - c, and the axis lies at (s + 2) / 2 in units of
// cells counted from the left edge of cell 0: on the edge between cells s / 2 and s / 2 + 1 for
// an even s (a tile at s / 2 is its own image), through the middle of a cell for an odd s.
namespace tilvard::editor {

enum class Symmetry { off, vertical, horizontal, both };

struct SymmetryAxes {
    Symmetry symmetry = Symmetry::off;
    int sumX = 0; // the vertical axis: x mirrors to sumX - x
    int sumY = 0; // the horizontal axis: y mirrors to sumY - y

    bool mirrorsX() const { return symmetry == Symmetry::vertical || symmetry == Symmetry::both; }
    bool mirrorsY() const { return symmetry == Symmetry::horizontal || symmetry == Symmetry::both; }
};

// The next mode of the cycle off, vertical, horizontal, both, off.
Symmetry nextSymmetry(Symmetry symmetry);

// Axes through the centre of the smallest rectangle holding every tile of the layout; for an
// empty layout, through the centre of the given rectangle of cells (the view).
SymmetryAxes axesAtCentre(Symmetry symmetry, const TileList& layout, const CellRect& view);

// A tile's place and its images, each once, in the order: the tile, its image across the
// vertical axis, across the horizontal axis, across both.
TileList imagesOf(const TileAt& tile, const SymmetryAxes& axes);

// Adds the tile at (x, y) of the layer and its images; refused as a whole when any of them
// would overlap a tile (or another image) or break another rule.
EditResult symmetricAdd(const TileList& layout, const SymmetryAxes& axes, int layerNumber, int x,
                        int y);

// Removes the tile whose position is exactly (x, y) of the layer and every image of it that a
// tile lies exactly on. Refused (nothing selected) when no tile lies exactly at (x, y).
EditResult symmetricRemove(const TileList& layout, const SymmetryAxes& axes, int layerNumber, int x,
                           int y);

} // namespace tilvard::editor
