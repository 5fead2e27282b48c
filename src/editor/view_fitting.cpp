#include "Unit1.h"
#include "editor/view_geometry.h"
#include "layout/limits.h"
#include "layout/ranges.h"

#include <algorithm>
#include <climits>

// The window's size, the zoom and the view: the board fills the client area in whole cells,
// the zoom keeps the window on the screen, and a layout is brought into view whole where it
// can be.
namespace tilvard::editor {
namespace {

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 4;

std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The cell offset that puts a pixel's cell at the board's left or top edge.
int cellOfPixel(int pixel, int cellSize) {
    return pixel >= 0 ? pixel / cellSize : -((-pixel + cellSize - 1) / cellSize);
}

int clampedView(int view) {
    return std::clamp(view, layout::kMinPosition - 1, layout::kMaxPosition - 1);
}

} // namespace

void TForm1::layOutBoard() {
    const int extra = outcomeExtraHeight();
    const PixelSize board = boardSizeFor({clientWidth, clientHeight - extra}, cellSize);
    plocha.setBounds(kBoardLeft, 0, board.width, board.height);
    const int bitmapWidth = board.width + kBitmapMarginX;
    const int bitmapHeight = board.height + kBitmapMarginY;
    if (plocha.picture().width() != bitmapWidth || plocha.picture().height() != bitmapHeight) {
        plocha.picture().setSize(bitmapWidth, bitmapHeight);
    }
    stav.setBounds(0, clientHeight - extra - 2 * kStatusLineHeight, clientWidth - kPlayButtonWidth,
                   kStatusLineHeight);
    hrat.setBounds(clientWidth - kPlayButtonWidth, stav.top, kPlayButtonWidth, kStatusLineHeight);
    vysledek.setBounds(0, clientHeight - extra - kStatusLineHeight, clientWidth,
                       kStatusLineHeight + extra);
}

int TForm1::outcomeExtraHeight() const {
    return (outcomeLines_ - 1) * kOutcomeLineStep;
}

void TForm1::fitOutcomeLine() {
    const int lines =
        vysledek.wordWrap
            ? std::clamp(linesOf(vysledek.text, vysledek.font, clientWidth), 1, kMaxOutcomeLines)
            : 1;
    // While the check runs the line keeps its height, so that the window does not shrink and
    // grow back at every edit of a layout that stays unclearable.
    if (lines < outcomeLines_ && check_.status == LiveCheckStatus::running) {
        return;
    }
    setOutcomeLines(lines);
}

void TForm1::setOutcomeLines(int lines) {
    if (lines == outcomeLines_) {
        return;
    }
    const int grown = (lines - outcomeLines_) * kOutcomeLineStep;
    const int oldWidth = plocha.width;
    const int oldHeight = plocha.height;
    outcomeLines_ = lines;
    minClientHeight += grown;
    // A maximised window keeps its size: the board gives the lines their room.
    if (windowState != ui::WindowState::Maximized) {
        clientHeight += grown;
    }
    clientHeight = std::max(clientHeight, minClientHeight);
    layOutBoard();
    if ((plocha.width != oldWidth || plocha.height != oldHeight) && model.firstLayer != nullptr) {
        redrawBoard();
    }
}

void TForm1::FormResize(int width, int height) {
    const int oldWidth = plocha.width;
    const int oldHeight = plocha.height;
    clientWidth = std::max(width, minClientWidth);
    clientHeight = std::max(height, minClientHeight);
    layOutBoard();
    if ((plocha.width != oldWidth || plocha.height != oldHeight) && model.firstLayer != nullptr) {
        redrawBoard();
    }
}

bool TForm1::zoomFits(int newZoom) const {
    if (screenClientWidth <= 0 || screenClientHeight <= 0) {
        return true; // no screen to fit: the window is not shown
    }
    return minClientWidth * newZoom <= screenClientWidth &&
           minClientHeight * newZoom <= screenClientHeight;
}

void TForm1::changeZoom(int newZoom) {
    newZoom = std::clamp(newZoom, kMinZoom, kMaxZoom);
    if (newZoom == zoom) {
        return;
    }
    if (newZoom > zoom && !zoomFits(newZoom)) {
        setOutcome("Zvetseni " + std::to_string(newZoom) +
                   "x se na obrazovku nevejde: okno by melo nejmene " +
                   sizeText(minClientWidth * newZoom, minClientHeight * newZoom) +
                   " bodu, na obrazovce je misto na " +
                   sizeText(screenClientWidth, screenClientHeight) + "; zvetseni zustava " +
                   std::to_string(zoom) + "x.");
        return;
    }
    setOutcomeLines(1);
    const int oldZoom = zoom;
    zoom = newZoom;
    int width = clientWidth;
    int height = clientHeight;
    if (windowState == ui::WindowState::Maximized) {
        // The maximised window keeps its size on the screen: the form's pixels get larger.
        width = clientWidth * oldZoom / newZoom;
        height = clientHeight * oldZoom / newZoom;
    } else if (screenClientWidth > 0 && screenClientHeight > 0) {
        // A grown window shrinks by whole cells until it fits at the new zoom.
        const PixelSize room = largestClientWithin(
            {screenClientWidth / newZoom, screenClientHeight / newZoom}, cellSize);
        width = std::min(width, room.width);
        height = std::min(height, room.height);
    }
    FormResize(width, height);
    setOutcome("Zvetseni " + std::to_string(zoom) + "x.");
}

void TForm1::showLoadedLayout() {
    // The sizes below are those of a one-line outcome line; the next outcome fits it again.
    setOutcomeLines(1);
    const PixelBox box = layoutFitBox(model, cellSize);
    const PixelSize board{plocha.width, plocha.height};
    if (boxShown(box, viewX_, viewY_, board, cellSize)) {
        return;
    }
    const ViewFit fit = viewToShow(box, cellSize);
    if (windowState != ui::WindowState::Maximized) {
        const PixelSize needed = clientSizeFor(fit.board, cellSize);
        PixelSize room{INT_MAX / 8, INT_MAX / 8};
        if (screenClientWidth > 0 && screenClientHeight > 0) {
            room = largestClientWithin({screenClientWidth / zoom, screenClientHeight / zoom},
                                       cellSize);
        }
        FormResize(std::max(clientWidth, std::min(needed.width, room.width)),
                   std::max(clientHeight, std::min(needed.height, room.height)));
    }
    const PixelSize grown{plocha.width, plocha.height};
    if (boxShown(box, fit.viewX, fit.viewY, grown, cellSize)) {
        viewX_ = clampedView(fit.viewX);
        viewY_ = clampedView(fit.viewY);
    } else {
        // Too large for the screen: the layout's top-left corner at the board's.
        viewX_ = clampedView(cellOfPixel(box.left, cellSize));
        viewY_ = clampedView(cellOfPixel(box.top, cellSize));
    }
    redrawBoard();
}

void TForm1::fitLayout() {
    const PixelBox box = layoutFitBox(model, cellSize);
    if (box.empty()) {
        setOutcome("Rozlozeni je prazdne, neni co ukazat.");
        return;
    }
    // The start view where it serves, else the view from the layout's top-left cell, which
    // needs the smallest window; the largest zoom at which either fits wins.
    setOutcomeLines(1);
    const ViewFit candidates[] = {viewToShow(box, cellSize), tightViewToShow(box, cellSize)};
    const bool screenKnown = screenClientWidth > 0 && screenClientHeight > 0;
    const ViewFit* chosen = nullptr;
    int fitting = screenKnown ? 0 : zoom;
    for (int candidate = kMaxZoom; candidate >= kMinZoom && screenKnown && chosen == nullptr;
         --candidate) {
        for (const ViewFit& fit : candidates) {
            const PixelSize needed = clientSizeFor(fit.board, cellSize);
            if (needed.width * candidate <= screenClientWidth &&
                needed.height * candidate <= screenClientHeight) {
                chosen = &fit;
                fitting = candidate;
                break;
            }
        }
    }
    if (!screenKnown) {
        chosen = &candidates[0];
    }
    windowState = ui::WindowState::Normal;
    if (chosen != nullptr) {
        zoom = fitting;
        const PixelSize needed = clientSizeFor(chosen->board, cellSize);
        FormResize(needed.width, needed.height);
        viewX_ = clampedView(chosen->viewX);
        viewY_ = clampedView(chosen->viewY);
    } else {
        zoom = kMinZoom;
        const PixelSize room =
            largestClientWithin({screenClientWidth, screenClientHeight}, cellSize);
        FormResize(room.width, room.height);
        viewX_ = clampedView(candidates[1].viewX);
        viewY_ = clampedView(candidates[1].viewY);
    }
    redrawBoard();
    setOutcome(chosen != nullptr
                   ? "Cele rozlozeni v okne " + sizeText(clientWidth, clientHeight) +
                         " bodu pri zvetseni " + std::to_string(zoom) + "x."
                   : "Cele rozlozeni se na obrazovku nevejde ani pri zvetseni 1x; okno je "
                     "nejvetsi mozne a ukazuje levy horni roh rozlozeni.");
}

void TForm1::toggleFilledView() {
    view_ = view_ == BoardView::outline ? BoardView::filled : BoardView::outline;
    redrawBoard();
}

int TForm1::freeTileCount() const {
    int count = 0;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            count += layout::isFree(tile) ? 1 : 0;
        }
    }
    return count;
}

void TForm1::toggleFreeHighlight() {
    highlightFree_ = !highlightFree_;
    redrawBoard();
}

} // namespace tilvard::editor
