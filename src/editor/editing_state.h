#pragma once

#include "editor/symmetric_drawing.h"
#include "editor/tile_list.h"

#include <cstdint>
#include <optional>
#include <string>

// The state of the editor's operations on many tiles: the selection, the gesture under way on
// the board, a paste waiting to be placed, the symmetry axes and the last outcome.
namespace tilvard::editor {

// What a press on the board started, beside the gestures of the plain mouse (a click, a drag
// of the current layer, a double click).
enum class BoardGesture {
    none,
    selecting,       // Shift (current layer) or Ctrl+Shift (all layers) and drag: a rectangle
    movingSelection, // a press on a selected tile and drag: the selection follows
    filling,         // Ctrl and drag: a rectangle filled with tiles on the current layer
    placingPaste,    // a press while a paste waits: it is placed at the release
};

struct EditingState {
    // The selected tiles' places, in layout order. Operations on the selection keep it on the
    // tiles they placed; every other edit, an undo and a redo drop it.
    TileList selection;
    BoardGesture gesture = BoardGesture::none;
    bool allLayers = false; // a selecting gesture takes every shown layer
    int anchorX = 0;        // the cursor cell at the gesture's press
    int anchorY = 0;
    // The clip a paste (Ctrl+V) shows at the cursor until a click places it or Escape drops it.
    std::optional<TileList> pendingPaste;
    SymmetryAxes axes;
    // The last operation's outcome as a sentence: what it did, or the rule that refused it.
    std::string outcome;
    // How many operations were refused so far: each refusal counts, also one with the same
    // sentence as the last.
    std::uint64_t refusals = 0;
};

} // namespace tilvard::editor
