// The editor's drawing: a full redraw of a 144-tile layout over seven layers, and a pointer
// move that carries the cursor frame to the next cell, as ratios against filling the board's
// bitmap once, measured in the same run.
#include "editor/Unit1.h"
#include "editor_pile.h"
#include "layout/limits.h"
#include "support/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tilvard;
using tilvard::bench::editorWithPile;
using tilvard::bench::Redraw144Tiles;

constexpr const char* kBaseline = "BoardFillBaseline";

// One copy-mode fill of the whole 416 x 260 bitmap: the least a redraw does.
void BoardFillBaseline(benchmark::State& state) {
    const auto form = editorWithPile();
    ui::Canvas& canvas = form->plocha.canvas();
    ui::Colour colour = ui::clBlack;
    for (auto _ : state) {
        canvas.pen.mode = ui::PenMode::Copy;
        canvas.brush = {ui::BrushStyle::Solid, colour};
        canvas.fillRectangle(0, 0, 417, 261);
        colour ^= 1;
        benchmark::DoNotOptimize(form->plocha.picture().pixels().data());
    }
}

// A hover move to the neighbouring cell with the cursor frame shown: the add-mode walk of the
// current layer's tiles and two inversions of the frame.
void MouseMoveWithCursorFrame(benchmark::State& state) {
    const auto form = editorWithPile();
    form->casovani.tick(); // shows the frame
    if (!form->cursorShown) {
        throw std::logic_error("the cursor frame is not shown");
    }
    // Cells 26 and 27 of row 15 lie clear of the pile's current layer.
    const int y = 14 * form->cellSize + 6;
    const int xs[2] = {25 * form->cellSize + form->layerShift + 6,
                       26 * form->cellSize + form->layerShift + 6};
    int next = 0;
    for (auto _ : state) {
        form->plocha.mouseMove(xs[next], y);
        next ^= 1;
        benchmark::DoNotOptimize(form->plocha.picture().pixels().data());
    }
    if (form->cursorX != 27 - next) {
        state.SkipWithError("the cursor did not follow the pointer");
    }
}

// The same redraw in the filled view (F2): three fills per tile instead of an outline.
void FilledRedraw144Tiles(benchmark::State& state) {
    const auto form = editorWithPile();
    form->keyDown({ui::Key::f2, false, false});
    if (form->boardView() != editor::BoardView::filled) {
        throw std::logic_error("the filled view is not on");
    }
    ui::SpeedButton& select = *form->model.currentLayer->selectButton;
    for (auto _ : state) {
        select.click();
        benchmark::DoNotOptimize(form->plocha.picture().pixels().data());
    }
}

BENCHMARK(BoardFillBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(Redraw144Tiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(FilledRedraw144Tiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(MouseMoveWithCursorFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return tilvard::bench::runWithRatios(argc, argv, kBaseline);
}
