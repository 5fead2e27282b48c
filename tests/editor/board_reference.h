#pragma once

#include "editor/Unit1.h"
#include "support/layout_fixture.h"
#include "ui/bitmap.h"

#include <vector>

namespace tilvard::testing {

// The part of the board the window shows: its top-left 393 x 233 pixels. Only these are
// repainted by a redraw; the rest of the bitmap is never seen.
inline constexpr int kVisibleWidth = 393;
inline constexpr int kVisibleHeight = 233;

ui::Bitmap visiblePart(const ui::Bitmap& board);

// What the visible board must show for the window's present state, painted pixel by pixel
// without the canvas: a black background; for each shown layer, bottom first, an outline per
// tile in the layer's colour, 2 pixels thick for the current layer and 1 pixel for the others,
// shifted 2 pixels right and up per layer number; and, while the cursor is shown, the cursor
// frame at the cursor cell of the current layer, inverted over all of it. Marked tiles get a
// white frame over the outlines, and the view offset moves everything by whole cells.
//
// A tile added with the mouse is drawn on top of the board as it is, without a redraw, so
// until the next redraw it lies over the outlines of higher layers: `addedSinceRedraw` lists
// such tiles in the order they were drawn.
ui::Bitmap referenceBoard(const editor::TForm1& form,
                          const std::vector<testing::Place>& addedSinceRedraw = {});

} // namespace tilvard::testing
