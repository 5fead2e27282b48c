// What the editor adds to every event and every edit, as ratios against a full redraw of a
// 144-tile layout in the same run: one undo (or redo) of a drag on that layout, the status
// line's update after an event, and the live check of every corpus layout (which runs off the
// event loop; its worst case bounds how long "pocitam..." stays).
#include "corpus/layout_corpus.h"
#include "editor/live_check.h"
#include "editor_pile.h"
#include "support/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

using namespace tilvard;
using tilvard::bench::editorWithPile;
using tilvard::bench::Redraw144Tiles;

constexpr const char* kBaseline = "Redraw144Tiles";

// One step back or forward per iteration (they alternate), with what the window pays on its
// thread: the model restored from its copy, the board redrawn, "<<" and the status line
// updated, and the live check handed to a worker (whose result is dropped here).
void undoOn144Tiles(benchmark::State& state, bool liveCheck) {
    const auto form = editorWithPile();
    form->postToEventLoop = [](std::function<void()>) {};
    form->liveCheckEnabled = liveCheck;
    // One drag of layer 1 by a cell: the step to go back and forth over.
    const int cell = form->cellSize;
    const int y = 14 * cell + 6;
    form->plocha.mouseMove(25 * cell + form->layerShift + 6, y);
    form->plocha.mouseDown(0, 0);
    form->plocha.mouseMove(26 * cell + form->layerShift + 6, y);
    form->plocha.mouseUp(0, 0);
    if (!form->canUndo()) {
        throw std::logic_error("the drag made no step");
    }
    bool back = true;
    for (auto _ : state) {
        if (!(back ? form->undo() : form->redo())) {
            state.SkipWithError("no step to take");
            break;
        }
        back = !back;
        benchmark::DoNotOptimize(form->plocha.picture().pixels().data());
    }
    form->stopBackgroundWork();
}

void UndoOn144Tiles(benchmark::State& state) {
    undoOn144Tiles(state, true);
}

// The same without the live check's start: the step itself.
void UndoOn144TilesWithoutCheck(benchmark::State& state) {
    undoOn144Tiles(state, false);
}

// A pointer move within the cursor's cell changes nothing but still is an event: what it
// costs is the status line's update after it.
void StatusLineUpdate(benchmark::State& state) {
    const auto form = editorWithPile();
    const int cell = form->cellSize;
    const int x = 25 * cell + form->layerShift + 3;
    const int y = 14 * cell + 3;
    form->plocha.mouseMove(x, y);
    int wiggle = 0;
    for (auto _ : state) {
        form->plocha.mouseMove(x + wiggle, y);
        wiggle ^= 1;
        benchmark::DoNotOptimize(form->statusText().data());
    }
}

void LiveCheckOf(benchmark::State& state, const tilvard::bench::CorpusLayout* corpusLayout) {
    const testing::LayoutFixture layout(corpusLayout->places);
    layout::Model copy;
    random::Generator generator(7);
    bool clearable = false;
    for (auto _ : state) {
        copy.copyTilesFrom(layout.model);
        const auto result = editor::checkLayout(copy, generator, std::stop_token{});
        clearable = result && result->clearable;
        benchmark::DoNotOptimize(clearable);
    }
    state.SetLabel(clearable ? "clearable" : "not clearable");
}

BENCHMARK(Redraw144Tiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(UndoOn144Tiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(UndoOn144TilesWithoutCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(StatusLineUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    for (const tilvard::bench::CorpusLayout& layout : tilvard::bench::layoutCorpus()) {
        benchmark::RegisterBenchmark(("LiveCheck/" + layout.name).c_str(), LiveCheckOf, &layout)
            ->Unit(benchmark::kMicrosecond);
    }
    return tilvard::bench::runWithRatios(argc, argv, kBaseline);
}
