#include "Unit1.h"
#include "editor/board_picture.h"
#include "layout/ranges.h"

#include <algorithm>

// The editing mode lives in the controls: in add mode "+" is disabled and "-" enabled, in
// remove mode the reverse, and the blink interval tells the modes apart as well (127 ms add,
// 255 ms remove, 63 ms remove with the cursor on a tile's position). A remove-mode click
// removes only while the interval is below 100 ms, so the cursor must have moved onto the
// tile's position first.
//
// The double-click window is the timer dvojklik: a first press enables it, its own tick, any
// change of the cursor cell and a second press disable it. A press that finds it enabled is
// the second press of a double click; vertical movement then moves the current layer's
// contents up or down the stack until the release.
namespace tilvard::editor {
namespace {

constexpr int kAddModeInterval = 127;
constexpr int kRemoveModeInterval = 255;
constexpr int kOnTileInterval = 63;
constexpr int kRemovableBelow = 100;

} // namespace

void TForm1::pridejKostkuClick(ui::SpeedButton&) {
    casovani.interval = kAddModeInterval;
    pridejKostku.enabled = false;
    uberKostku.enabled = true;
}

void TForm1::uberKostkuClick(ui::SpeedButton&) {
    casovani.interval = kRemoveModeInterval;
    pridejKostku.enabled = true;
    uberKostku.enabled = false;
}

void TForm1::dvojklikTimer() {
    dvojklik.enabled = false;
}

void TForm1::removeTileAtCursor() {
    if (editing_.axes.symmetry != Symmetry::off) {
        removeSymmetricAtCursor();
        return;
    }
    beginEdit();
    if (!model.removeTileAt(model.currentLayer, cursorX, cursorY)) {
        return;
    }
    layoutChanged = true;
    model.currentLayer->selectButton->click();
    uberKostku.click();
}

bool TForm1::cursorMeetsTile() const {
    const bool addMode = inAddMode();
    const auto tiles = layout::tiles(*model.currentLayer);
    return std::any_of(tiles.begin(), tiles.end(), [&](const layout::TTile& tile) {
        return addMode ? layout::overlaps(cursorX, cursorY, tile.x, tile.y)
                       : (tile.x == cursorX && tile.y == cursorY);
    });
}

// Every tile of the current layer follows the cursor cell for cell. A move that would take a
// tile outside the signed 8-bit range of positions is refused as a whole: the tiles stay.
void TForm1::dragCurrentLayer(int dx, int dy) {
    layout::TLayer* const layer = model.currentLayer;
    beginEdit();
    if (layer->tiles != nullptr && model.shiftLayer(layer, dx, dy)) {
        layoutChanged = true;
    }
    layer->selectButton->click();
}

// Exchanges the current layer's contents with the layer below or above and makes that layer
// current; the hidden state travels with the contents. Past the bottom or top it does nothing.
void TForm1::moveLayerContents(bool rowGrew) {
    layout::TLayer* const layer = model.currentLayer;
    layout::TLayer* const target = rowGrew ? layer->lower : layer->upper;
    if (target == nullptr) {
        return;
    }
    if (layer->tiles != nullptr || target->tiles != nullptr) {
        layoutChanged = true;
    }
    beginEdit();
    model.swapLayers(layer, target);
    if (isHidden(*layer) != isHidden(*target)) {
        layer->hideToggle->click();
        target->hideToggle->click();
    }
    target->selectButton->click();
}

void TForm1::plochaMouseMove(int x, int y) {
    const int shift = layerShift;
    // max(x, shift) - shift is max(x - shift, 0) without overflow for any pointer position;
    // the view offset lies within the positions, so adding it cannot overflow either.
    const std::int32_t newX = (std::max(x, shift) - shift) / cellSize + 1 + viewX_;
    const std::int32_t newY = std::max(y, 0) / cellSize + 1 + viewY_;
    if (newX == cursorX && newY == cursorY) {
        return;
    }
    const std::int32_t oldX = cursorX;
    const std::int32_t oldY = cursorY;
    cursorX = newX;
    cursorY = newY;

    if (!buttonHeld) {
        dvojklik.enabled = false;
        const bool found = !isHidden(*model.currentLayer) && cursorMeetsTile();
        if (inAddMode()) {
            const bool modifierHeld = plocha.modifiers.shift || plocha.modifiers.control;
            if (found && !cursorMovesFreely() && !modifierHeld) {
                // The cursor never enters a cell where a new tile would overlap one, but with
                // Shift or Ctrl held, when it goes to a tile to select or to start a fill.
                cursorX = oldX;
                cursorY = oldY;
            }
        } else if (found) {
            casovani.interval = kOnTileInterval;
        } else {
            uberKostku.click();
        }
        if (cursorShown) {
            invertCursorFrame(oldX, oldY);
            layerShift = static_cast<std::uint8_t>(layerShiftOf(model.currentLayer->number));
            invertCursorFrame(cursorX, cursorY);
        }
        if (editing_.pendingPaste) {
            redrawBoard(); // the paste's preview follows the cursor
        }
    } else if (editingMouseMoveHeld()) {
        dvojklik.enabled = false;
    } else if (!layerMoveMode) {
        dragMoved = true;
        dvojklik.enabled = false;
        dragCurrentLayer(cursorX - oldX, cursorY - oldY);
    } else {
        // The blink is stopped here, but a frame left on the board follows the cursor, so that
        // the next blink after the release takes it off where it is.
        if (cursorShown) {
            invertCursorFrame(oldX, oldY);
            invertCursorFrame(cursorX, cursorY);
        }
        if (cursorY != oldY) {
            moveLayerContents(cursorY > oldY);
        }
    }
}

void TForm1::plochaMouseDown() {
    if (isHidden(*model.currentLayer)) {
        return;
    }
    buttonHeld = true;
    if (editingMouseDown()) {
        return;
    }
    if (dvojklik.enabled) {
        layerMoveMode = true;
        dvojklik.enabled = false;
        casovani.enabled = false;
        if (inAddMode()) {
            // Takes back the tile that the first click has just added; for undo, that add and
            // this gesture are one step.
            if (lastEditWasClickAdd_) {
                history_.reopenLast();
            }
            removeTileAtCursor();
        }
    } else {
        dvojklik.enabled = true;
        lastEditWasClickAdd_ = false;
    }
}

void TForm1::plochaMouseUp() {
    buttonHeld = false;
    if (editingMouseUp()) {
        updateSaveButton();
        return;
    }
    if (dragMoved) {
        dragMoved = false;
    } else if (layerMoveMode) {
        layerMoveMode = false;
        casovani.enabled = true;
        pridejKostku.click();
    } else if (!isHidden(*model.currentLayer)) {
        if (inAddMode() && editing_.axes.symmetry != Symmetry::off) {
            addSymmetricAtCursor();
        } else if (inAddMode()) {
            beginEdit();
            if (model.addTile(model.currentLayer, cursorX, cursorY) != nullptr) {
                layoutChanged = true;
                addingByClick_ = true;
                drawTileOutline(cursorX, cursorY, colourOf(*model.currentLayer), true);
            } else if (const auto refusal =
                           checkTiles({{model.currentLayer->number, cursorX, cursorY}}, {});
                       refusal && refusal->rule == EditRule::outsidePositions) {
                // At the grid's edge the cursor can stand where no tile can be placed.
                refuseEdit("Pridani kostky", *refusal);
            }
        } else if (casovani.interval < kRemovableBelow) {
            removeTileAtCursor();
        }
    }
    updateSaveButton();
}

} // namespace tilvard::editor
