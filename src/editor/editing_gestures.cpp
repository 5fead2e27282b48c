#include "Unit1.h"
#include "editor/board_picture.h"
#include "editor/outcome_sentences.h"
#include "editor/tile_clipboard.h"
#include "layout/limits.h"
#include "layout/ranges.h"

#include <algorithm>

// TForm1's routing of the operations on many tiles: the board gestures and keys start them, the
// pure operations (tile_edits.h, symmetric_drawing.h) compute the new layout or the rule that
// refuses it, and applyEdit puts the layout into the model as one undo step.
//
// Gestures beside the plain mouse's: Shift and drag selects a rectangle of the current layer,
// Ctrl+Shift and drag one of every shown layer; a press on a selected tile and drag moves the
// selection; Ctrl and drag fills a rectangle of the current layer; a press while a paste waits
// places it at the release. None of them opens the double-click window.
namespace tilvard::editor {
namespace {

// The layers a selection of every layer takes: the shown ones.
std::vector<int> shownLayers(const layout::Model& model) {
    std::vector<int> shown;
    for (const layout::TLayer& layer : layout::layers(model)) {
        if (!TForm1::isHidden(layer)) {
            shown.push_back(layer.number);
        }
    }
    return shown;
}

std::string countText(std::size_t count) {
    return tileCountText(static_cast<int>(count));
}

// Whether the two lists hold the same tiles in any order.
bool sameSet(TileList a, TileList b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

std::string placeCountText(int count) {
    return std::to_string(count) + (count == 1                 ? " misto"
                                    : count >= 2 && count <= 4 ? " mista"
                                                               : " mist");
}

} // namespace

void TForm1::tellOutcome(std::string sentence) {
    editing_.outcome = sentence;
    setOutcome(std::move(sentence));
}

void TForm1::refuseEdit(const std::string& what, const Refusal& refusal) {
    tellOutcome(what + " nelze: " + refusalText(refusal) + ".");
    ++editing_.refusals;
}

bool TForm1::applyEdit(const EditResult& result, const std::string& what, bool selectPlaced) {
    if (!result.done()) {
        refuseEdit(what, *result.refusal);
        redrawBoard();
        return false;
    }
    if (sameSet(result.tiles, tilesOf(model))) {
        // Nothing moves (a fill whose every place is taken, a mirror of a selection onto
        // itself, also one whose tiles swap places): the model keeps its chains' and free
        // lists' order, so no undo step, no unsaved change and the same bytes.
        editing_.selection = selectPlaced ? result.placed : TileList{};
        redrawBoard();
        return true;
    }
    keepSelection_ = true;
    beginEdit();
    buildTiles(model, result.tiles);
    layoutChanged = true;
    editing_.selection = selectPlaced ? result.placed : TileList{};
    redrawBoard();
    updateSaveButton();
    return true;
}

CellRect TForm1::viewCells() const {
    const int c = cellSize;
    return {1 + viewX(), 1 + viewY(), plocha.width / c + viewX(), plocha.height / c + viewY()};
}

void TForm1::dropHiddenFromSelection() {
    std::erase_if(editing_.selection, [this](const TileAt& tile) {
        const layout::TLayer* layer = model.layer(tile.layer);
        return layer == nullptr || isHidden(*layer);
    });
}

bool TForm1::cursorMovesFreely() const {
    return !editing_.selection.empty() || editing_.pendingPaste.has_value();
}

void TForm1::selectAll() {
    deliver([this] {
        editing_.selection = selectInRect(tilesOf(model),
                                          {layout::kMinPosition, layout::kMinPosition,
                                           layout::kMaxPosition + 1, layout::kMaxPosition + 1},
                                          0, shownLayers(model));
        editing_.outcome.clear();
        redrawBoard();
    });
}

void TForm1::dropSelection() {
    deliver([this] {
        editing_.selection.clear();
        editing_.pendingPaste.reset();
        editing_.outcome.clear();
        redrawBoard();
    });
}

void TForm1::deleteSelection() {
    deliver([this] {
        const std::size_t count = editing_.selection.size();
        if (applyEdit(deleteTiles(tilesOf(model), editing_.selection), "Smazani", false)) {
            tellOutcome("Smazano: " + countText(count) + ".");
        }
    });
}

void TForm1::moveSelection(int dx, int dy) {
    deliver([this, dx, dy] {
        if (applyEdit(moveTiles(tilesOf(model), editing_.selection, dx, dy), "Posun", true)) {
            editing_.outcome.clear();
        }
    });
}

void TForm1::mirrorSelection(MirrorAxis axis) {
    deliver([this, axis] {
        if (applyEdit(mirrorTiles(tilesOf(model), editing_.selection, axis), "Zrcadleni", true)) {
            tellOutcome(axis == MirrorAxis::leftRight ? "Zrcadleno zleva doprava."
                                                      : "Zrcadleno shora dolu.");
        }
    });
}

void TForm1::copySelection() {
    deliver([this] {
        if (editing_.selection.empty()) {
            refuseEdit("Kopirovani", {EditRule::nothingSelected, {}});
            return;
        }
        clipboard.write(clipboardContentOf(clipOf(editing_.selection)));
        tellOutcome("Zkopirovano do schranky: " + countText(editing_.selection.size()) + ".");
    });
}

void TForm1::cutSelection() {
    deliver([this] {
        if (editing_.selection.empty()) {
            refuseEdit("Vyjmuti", {EditRule::nothingSelected, {}});
            return;
        }
        const TileList clip = clipOf(editing_.selection);
        const std::size_t count = editing_.selection.size();
        if (applyEdit(deleteTiles(tilesOf(model), editing_.selection), "Vyjmuti", false)) {
            clipboard.write(clipboardContentOf(clip));
            tellOutcome("Vyjmuto do schranky: " + countText(count) + ".");
        }
    });
}

void TForm1::startPaste() {
    deliver([this] {
        std::optional<TileList> clip = readClip(clipboard);
        if (!clip) {
            refuseEdit("Vlozeni", {EditRule::clipboardEmpty, {}});
            return;
        }
        tellOutcome("Vkladani: " + countText(clip->size()) +
                    "; klepnete, kam je polozit, Esc vlozeni zrusi.");
        editing_.pendingPaste = std::move(clip);
        redrawBoard();
    });
}

void TForm1::cycleSymmetry() {
    deliver([this] {
        const Symmetry next = nextSymmetry(editing_.axes.symmetry);
        if (editing_.axes.symmetry == Symmetry::off) {
            editing_.axes = axesAtCentre(next, tilesOf(model), viewCells());
        } else {
            editing_.axes.symmetry = next;
        }
        static constexpr const char* kNames[] = {"vypnuto", "svisla osa", "vodorovna osa",
                                                 "obe osy"};
        tellOutcome(std::string("Soumerne kresleni: ") +
                    kNames[static_cast<int>(editing_.axes.symmetry)] + ".");
        redrawBoard();
    });
}

void TForm1::setAxesAtCursor() {
    deliver([this] {
        if (editing_.axes.symmetry == Symmetry::off) {
            editing_.axes.symmetry = Symmetry::vertical;
        }
        editing_.axes.sumX = 2 * cursorX;
        editing_.axes.sumY = 2 * cursorY;
        tellOutcome("Osy soumerneho kresleni vedou kostkou na " + std::to_string(cursorX) + "," +
                    std::to_string(cursorY) + ".");
        redrawBoard();
    });
}

void TForm1::addSymmetricAtCursor() {
    const EditResult result =
        symmetricAdd(tilesOf(model), editing_.axes, model.currentLayer->number, cursorX, cursorY);
    if (applyEdit(result, "Soumerne pridani", false)) {
        addingByClick_ = true;
        editing_.outcome.clear();
    }
}

void TForm1::removeSymmetricAtCursor() {
    // The second press of a double click takes back the first click's add, images and all,
    // exactly as the layout was before it.
    if (lastEditWasClickAdd_ && history_.pendingStart() != nullptr) {
        beginEdit();
        model.copyTilesFrom(*history_.pendingStart());
        model.currentLayer->selectButton->click();
        uberKostku.click();
        return;
    }
    const EditResult result = symmetricRemove(tilesOf(model), editing_.axes,
                                              model.currentLayer->number, cursorX, cursorY);
    if (result.done() && applyEdit(result, "Soumerne odebrani", false)) {
        editing_.outcome.clear();
        uberKostku.click();
    }
}

bool TForm1::editingMouseDown() {
    const ui::Modifiers held = plocha.modifiers;
    const auto start = [this](BoardGesture gesture) {
        editing_.gesture = gesture;
        editing_.anchorX = cursorX;
        editing_.anchorY = cursorY;
        dvojklik.enabled = false;
        lastEditWasClickAdd_ = false;
        redrawBoard();
        return true;
    };
    if (editing_.pendingPaste) {
        return start(BoardGesture::placingPaste);
    }
    if (held.shift) {
        editing_.allLayers = held.control;
        return start(BoardGesture::selecting);
    }
    if (held.control) {
        return start(BoardGesture::filling);
    }
    for (const TileAt& tile : editing_.selection) {
        if (covers(tile, cursorX, cursorY)) {
            return start(BoardGesture::movingSelection);
        }
    }
    return false;
}

bool TForm1::editingMouseMoveHeld() {
    if (editing_.gesture == BoardGesture::none) {
        return false;
    }
    redrawBoard(); // the preview follows the cursor
    return true;
}

bool TForm1::editingMouseUp() {
    const BoardGesture gesture = editing_.gesture;
    if (gesture == BoardGesture::none) {
        return false;
    }
    editing_.gesture = BoardGesture::none;
    const int dx = cursorX - editing_.anchorX;
    const int dy = cursorY - editing_.anchorY;
    switch (gesture) {
    case BoardGesture::selecting: {
        if (dx == 0 && dy == 0) {
            // A Shift click puts the tile under the cursor into the selection or takes it out.
            editing_.selection =
                editing_.allLayers ? toggleInSelection(tilesOf(model), editing_.selection, cursorX,
                                                       cursorY, 0, shownLayers(model))
                                   : toggleInSelection(tilesOf(model), editing_.selection, cursorX,
                                                       cursorY, model.currentLayer->number);
            editing_.outcome.clear();
            redrawBoard();
            break;
        }
        // The rectangle takes in both cursor frames, the press's and the release's.
        CellRect cells = CellRect::spanning(editing_.anchorX, editing_.anchorY, cursorX, cursorY);
        cells.right += 1;
        cells.bottom += 1;
        editing_.selection = editing_.allLayers
                                 ? selectInRect(tilesOf(model), cells, 0, shownLayers(model))
                                 : selectInRect(tilesOf(model), cells, model.currentLayer->number);
        editing_.outcome.clear();
        redrawBoard();
        break;
    }
    case BoardGesture::movingSelection:
        if (dx != 0 || dy != 0) {
            if (applyEdit(moveTiles(tilesOf(model), editing_.selection, dx, dy), "Posun", true)) {
                editing_.outcome.clear();
            }
        } else {
            redrawBoard();
        }
        break;
    case BoardGesture::filling: {
        const EditResult result = fillRect(tilesOf(model), model.currentLayer->number,
                                           editing_.anchorX, editing_.anchorY, cursorX, cursorY);
        if (applyEdit(result, "Vyplneni", true)) {
            tellOutcome("Vyplneno: " + countText(result.placed.size()) +
                        (result.leftOut > 0 ? ", vynechano " + placeCountText(result.leftOut) +
                                                  " (prekryv nebo mimo pozice)."
                                            : "."));
        }
        break;
    }
    case BoardGesture::placingPaste: {
        const EditResult result = pasteTiles(tilesOf(model), *editing_.pendingPaste, cursorX,
                                             cursorY, model.currentLayer->number);
        if (applyEdit(result, "Vlozeni", true)) {
            editing_.pendingPaste.reset();
            tellOutcome("Vlozeno: " + countText(result.placed.size()) + ".");
        }
        break;
    }
    case BoardGesture::none:
        break;
    }
    return true;
}

} // namespace tilvard::editor
