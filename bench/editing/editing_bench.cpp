// The operations on many tiles against what every edit costs anyway: moving and mirroring a
// 72-tile selection of a 144-tile layout, as ratios against one full redraw of that layout,
// measured in the same run. The operation alone (the new tile list and the model rebuilt from
// it) and the whole key event (with its redraw and its undo step) are measured apart.
#include "editor/Unit1.h"
#include "editor/edit_rules.h"
#include "editor/tile_edits.h"
#include "editor/tile_list.h"
#include "support/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

using namespace tilvard;

constexpr const char* kBaseline = "Redraw144Tiles";

// 144 tiles: layer 1 a block of 12 x 6 touching tiles (the selection), layer 2 a block of
// 11 x 5 over it, layer 3 seventeen more. Layer 1 is current and selected whole.
std::unique_ptr<editor::TForm1> editorWithSelection() {
    auto form = std::make_unique<editor::TForm1>(os::CommandLine({"tilvard", "editor"}),
                                                 std::filesystem::temp_directory_path());
    form->liveCheckEnabled = false; // the live check runs apart from the event in the window
    editor::TileList tiles;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 12; ++column) {
            tiles.push_back({1, 1 + 2 * column, 1 + 2 * row});
        }
    }
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 11; ++column) {
            tiles.push_back({2, 2 + 2 * column, 2 + 2 * row});
        }
    }
    for (int i = 0; i < 17; ++i) {
        tiles.push_back({3, 3 + 2 * (i % 9), 3 + 2 * (i / 9)});
    }
    editor::buildTiles(form->model, tiles);
    if (form->model.totalTiles != 144) {
        throw std::logic_error("the layout does not hold 144 tiles");
    }
    // Select all with layers 2 and 3 hidden takes layer 1's tiles alone.
    form->model.layer(2)->hideToggle->click();
    form->model.layer(3)->hideToggle->click();
    form->selectAll();
    form->model.layer(2)->hideToggle->click();
    form->model.layer(3)->hideToggle->click();
    if (form->selection().size() != 72) {
        throw std::logic_error("the selection does not hold 72 tiles");
    }
    return form;
}

void Redraw144Tiles(benchmark::State& state) {
    const auto form = editorWithSelection();
    ui::SpeedButton& select = *form->model.currentLayer->selectButton;
    for (auto _ : state) {
        select.click();
        benchmark::DoNotOptimize(form->plocha.picture().pixels().data());
    }
}

// The move itself: the layout's new tile list and the model rebuilt from it, a cell right and
// back by turns.
void MoveSelection72(benchmark::State& state) {
    const auto form = editorWithSelection();
    editor::TileList selection = form->selection();
    int dx = 1;
    for (auto _ : state) {
        const editor::EditResult result =
            editor::moveTiles(editor::tilesOf(form->model), selection, dx, 0);
        if (!result.done()) {
            state.SkipWithError("the move was refused");
            break;
        }
        editor::buildTiles(form->model, result.tiles);
        selection = result.placed;
        dx = -dx;
        benchmark::DoNotOptimize(form->model.firstLayer->tiles);
    }
}

void MirrorSelection72(benchmark::State& state) {
    const auto form = editorWithSelection();
    editor::TileList selection = form->selection();
    for (auto _ : state) {
        const editor::EditResult result = editor::mirrorTiles(
            editor::tilesOf(form->model), selection, editor::MirrorAxis::leftRight);
        if (!result.done()) {
            state.SkipWithError("the mirror was refused");
            break;
        }
        editor::buildTiles(form->model, result.tiles);
        selection = result.placed;
        benchmark::DoNotOptimize(form->model.firstLayer->tiles);
    }
}

// The whole event of an arrow key with the selection: the move, the redraw, the undo step and
// the status line.
void MoveSelection72KeyEvent(benchmark::State& state) {
    const auto form = editorWithSelection();
    ui::KeyPress key{ui::Key::right, false, false};
    for (auto _ : state) {
        form->onKeyDown(key);
        key.key = key.key == ui::Key::right ? ui::Key::left : ui::Key::right;
        benchmark::DoNotOptimize(form->plocha.picture().pixels().data());
    }
    if (form->selection().size() != 72 || !form->canUndo()) {
        state.SkipWithError("the arrow did not move the selection");
    }
}

void MirrorSelection72KeyEvent(benchmark::State& state) {
    const auto form = editorWithSelection();
    for (auto _ : state) {
        form->onKeyDown({ui::Key::letterX, false, false});
        benchmark::DoNotOptimize(form->plocha.picture().pixels().data());
    }
    if (form->selection().size() != 72) {
        state.SkipWithError("X did not mirror the selection");
    }
}

// The two parts of an operation that do not depend on which one it is: the rules checked over
// the whole layout, and the model built from the tile list.
void CheckRules144Tiles(benchmark::State& state) {
    const auto form = editorWithSelection();
    const editor::TileList tiles = editor::tilesOf(form->model);
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor::checkTiles(tiles, tiles));
    }
}

void BuildModel144Tiles(benchmark::State& state) {
    const auto form = editorWithSelection();
    const editor::TileList tiles = editor::tilesOf(form->model);
    for (auto _ : state) {
        editor::buildTiles(form->model, tiles);
        benchmark::DoNotOptimize(form->model.firstLayer->tiles);
    }
}

BENCHMARK(Redraw144Tiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckRules144Tiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildModel144Tiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveSelection72)->Unit(benchmark::kMicrosecond);
BENCHMARK(MirrorSelection72)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveSelection72KeyEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(MirrorSelection72KeyEvent)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return tilvard::bench::runWithRatios(argc, argv, kBaseline);
}
