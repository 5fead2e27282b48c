/*
 * Converts between window size, board size and the cell offset of the view. Sizes grow from the
 * start size in whole cells, rounded down when a board must fit a window and up when a window must
 * hold a board. layoutFitBox measures the layout in pixels, the two view functions derive an
 * offset and a board size from that box, and boxShown tests a given view against it. No state is
 * kept, and cellSize must be positive because it is a divisor.
 */
#include "editor/view_geometry.h"

#include "editor/editor_controls.h"
#include "layout/ranges.h"

#include <algorithm>
#include <limits>

namespace tilvard::editor {
namespace {

// Whole cells of `extra` pixels, rounded down, none for less than nothing.
int wholeCells(int extra, int cellSize) {
    // Without the guard a window 20 pixels too small would give -1 with 16-pixel cells, and a
    // board below its start size.
    return extra <= 0 ? 0 : extra / cellSize;
}

// Rounds up: 17 extra pixels need two 16-pixel cells, where wholeCells gives one.
int cellsCovering(int extra, int cellSize) {
    return extra <= 0 ? 0 : (extra + cellSize - 1) / cellSize;
}

// Floor division for the cell that holds a pixel, also left of or above the origin.
int cellOfPixel(int pixel, int cellSize) {
    // Plain division rounds towards zero and would put pixel -1 in cell 0. With 16-pixel cells, -1
    // and -16 give -1, and -17 gives -2.
    return pixel >= 0 ? pixel / cellSize : -((-pixel + cellSize - 1) / cellSize);
}

} // namespace

int startClientHeight() {
    return kStartBoardHeight + kStatusLines * kStatusLineHeight;
}

PixelSize boardSizeFor(PixelSize client, int cellSize) {
    return {kStartBoardWidth + cellSize * wholeCells(client.width - kStartClientWidth, cellSize),
            kStartBoardHeight +
                cellSize * wholeCells(client.height - startClientHeight(), cellSize)};
}

// Passing the result to boardSizeFor gives a board at least as large as the one asked for, since
// both count from the same start sizes.
PixelSize clientSizeFor(PixelSize board, int cellSize) {
    return {kStartClientWidth + cellSize * cellsCovering(board.width - kStartBoardWidth, cellSize),
            startClientHeight() +
                cellSize * cellsCovering(board.height - kStartBoardHeight, cellSize)};
}

// A room smaller than the start size still gives the start size, so the result can exceed the
// room.
PixelSize largestClientWithin(PixelSize room, int cellSize) {
    return {kStartClientWidth + cellSize * wholeCells(room.width - kStartClientWidth, cellSize),
            startClientHeight() +
                cellSize * wholeCells(room.height - startClientHeight(), cellSize)};
}

PixelBox layoutFitBox(const layout::Model& model, int cellSize) {
    const int c = cellSize;
    // The extremes are reversed so that the first tile replaces all four.
    PixelBox box{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                 std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    bool any = false;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            const int s = layerShiftOf(layer.number);
            // Left of and below the face, the outlines and the filled edge stay within the
            // tile's cells; to the right the shift takes the face beyond them.
            const PixelBox one{(tile.x - 1) * c, (tile.y - 1) * c, (tile.x + 1) * c - 2 + s,
                               (tile.y + 1) * c - 1};
            box = {std::min(box.left, one.left), std::min(box.top, one.top),
                   std::max(box.right, one.right), std::max(box.bottom, one.bottom)};
            any = true;
        }
    }
    // Without tiles the reversed extremes must not get out; subtracting from them would overflow.
    return any ? box : PixelBox{};
}

ViewFit viewToShow(const PixelBox& box, int cellSize) {
    if (box.empty()) {
        return {0, 0, {kStartBoardWidth, kStartBoardHeight}};
    }
    ViewFit fit;
    // The offset moves only for a layout reaching left of the origin. With 16-pixel cells, a left
    // edge of -5 gives -1, and a right edge of 300 then needs 300 + 16 + 1 = 317 pixels; the 1 is
    // there because the right edge is itself a pixel of the box.
    fit.viewX = std::min(0, cellOfPixel(box.left, cellSize));
    fit.viewY = std::min(0, cellOfPixel(box.top, cellSize));
    fit.board = {std::max(kStartBoardWidth, box.right - fit.viewX * cellSize + 1),
                 std::max(kStartBoardHeight, box.bottom - fit.viewY * cellSize + 1)};
    return fit;
}

ViewFit tightViewToShow(const PixelBox& box, int cellSize) {
    if (box.empty()) {
        return {0, 0, {kStartBoardWidth, kStartBoardHeight}};
    }
    ViewFit fit;
    // Not capped at 0, so a box starting at pixel 40 moves the view to cell 2 and saves 32 pixels
    // of board.
    fit.viewX = cellOfPixel(box.left, cellSize);
    fit.viewY = cellOfPixel(box.top, cellSize);
    fit.board = {std::max(kStartBoardWidth, box.right - fit.viewX * cellSize + 1),
                 std::max(kStartBoardHeight, box.bottom - fit.viewY * cellSize + 1)};
    return fit;
}

bool boxShown(const PixelBox& box, int viewX, int viewY, PixelSize board, int cellSize) {
    if (box.empty()) {
        return true;
    }
    const int left = box.left - viewX * cellSize;
    const int top = box.top - viewY * cellSize;
    const int right = box.right - viewX * cellSize;
    const int bottom = box.bottom - viewY * cellSize;
    // The right and bottom edges are the last pixels used, hence the strict comparison: 316 fits a
    // board 317 wide.
    return left >= 0 && top >= 0 && right < board.width && bottom < board.height;
}

} // namespace tilvard::editor
