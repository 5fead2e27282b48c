// The window's drawing: a full redraw of a 144-tile layer delivered through the window and
// painted on screen, one drag step of that layer through the window system, and one blink, as
// ratios against the headless redraw of the same layer measured in the same run.
#include "editor/Unit1.h"
#include "layout/limits.h"
#include "support/ratio_reporter.h"
#include "ui/qt/application.h"
#include "ui/qt/form_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

using namespace tilvard;

constexpr const char* kBaseline = "HeadlessRedraw144";

// Layer 1 full of tiles, 16 columns by 9 rows side by side: 144 tiles, the most a layout
// holds, all in the layer a drag moves.
std::unique_ptr<editor::TForm1> editorWithFullLayer() {
    auto form = std::make_unique<editor::TForm1>(os::CommandLine({"tilvard", "editor"}),
                                                 std::filesystem::temp_directory_path());
    layout::TLayer* layer = form->model.layer(1);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 16; ++column) {
            if (form->model.addTile(layer, 1 + 2 * column, 1 + 2 * row) == nullptr) {
                throw std::logic_error("the layer does not fit");
            }
        }
    }
    if (form->model.totalTiles != layout::kMaxLayoutTiles) {
        throw std::logic_error("the layer does not hold 144 tiles");
    }
    layer->selectButton->click();
    return form;
}

// The editor in its window at a zoom, shown and painted once.
struct ShownEditor {
    explicit ShownEditor(int zoom = 1) : form(editorWithFullLayer()), window(*form, {{}, nullptr}) {
        form->casovani.enabled = false; // no blink in the middle of a measurement
        form->zoom = zoom;
        window.refresh();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            throw std::runtime_error("the window was not shown");
        }
        QApplication::processEvents();
    }
    QPoint boardPoint(int x, int y) const { return {form->plocha.left + x, form->plocha.top + y}; }

    std::unique_ptr<editor::TForm1> form;
    ui::qt::FormWindow window;
};

void HeadlessRedraw144(benchmark::State& state) {
    const auto form = editorWithFullLayer();
    ui::SpeedButton& select = *form->model.currentLayer->selectButton;
    for (auto _ : state) {
        select.click();
        benchmark::DoNotOptimize(form->plocha.picture().pixels().data());
    }
}

// A redraw delivered through the window, then the whole board painted and flushed to the
// screen, as when the window is uncovered: the click hides or shows the empty layer 2, so the
// form redraws the board to the same pixels, the mirror finds nothing changed, and the paint
// lays every bitmap pixel out on the device pixels afresh. The zoom is the benchmark's
// argument.
void RedrawOnScreen144(benchmark::State& state) {
    ShownEditor shown(static_cast<int>(state.range(0)));
    QWidget* board = shown.window.widgetFor(shown.form->plocha);
    ui::SpeedButton& toggle = *shown.form->model.layer(2)->hideToggle;
    for (auto _ : state) {
        shown.window.deliver([&] { toggle.click(); }); // redraws the current layer
        board->repaint();
    }
}

// One step of a drag of the full layer: a pointer move through the window system, the layer
// shifted one column, the board redrawn, mirrored, painted and flushed.
void DragStepOnScreen144(benchmark::State& state) {
    ShownEditor shown;
    shown.window.deliver([&] { shown.form->uberKostku.click(); }); // remove mode: no refusals
    QWindow* window = shown.window.windowHandle();
    const int cell = shown.form->cellSize;
    const int y = 5 * cell + 6;
    const int x0 = 2 * cell + 8;
    // Two moves, so that the second one reaches the board wherever the pointer was before.
    QTest::mouseMove(window, shown.boardPoint(1, 1));
    QTest::mouseMove(window, shown.boardPoint(x0, y));
    QTest::mousePress(window, Qt::LeftButton, {}, shown.boardPoint(x0, y));
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        QTest::mouseMove(window, shown.boardPoint(x0 + step * cell, y));
        QApplication::processEvents();
    }
    const bool followed = shown.form->dragMoved && shown.form->model.layer(1)->tiles->x == 1 + step;
    QTest::mouseRelease(window, Qt::LeftButton, {}, shown.boardPoint(x0 + step * cell, y));
    if (!followed) {
        state.SkipWithError("the layer did not follow the drag");
    }
}

// One blink through the window: the frame inverted on the bitmap, 26 x 26 pixels mirrored and
// repainted.
void BlinkOnScreen(benchmark::State& state) {
    ShownEditor shown;
    shown.form->casovani.enabled = true;
    for (auto _ : state) {
        shown.window.deliver([&] { shown.form->casovani.tick(); });
        QApplication::processEvents();
    }
}

// A full redraw on screen at zoom 4 with the board grown to about 1920 x 1080 device pixels at
// scale 1 (471 x 259 bitmap pixels, the largest whole-cell board inside 480 x 270), in the
// outline view (argument 0) or the filled view (argument 1). The 144 tiles change their look
// at every redraw, so every one of them is laid out anew on the device pixels.
void LargeBoardRedraw144(benchmark::State& state) {
    ShownEditor shown(4);
    shown.form->onResize(32 + 480, 270 + 36);
    if (state.range(0) == 1) {
        shown.form->keyDown({ui::Key::f2, false, false});
    }
    shown.window.refresh();
    QApplication::processEvents();
    QWidget* board = shown.window.widgetFor(shown.form->plocha);
    if (board->width() < 1800 || board->height() < 1000) {
        state.SkipWithError("the board did not grow");
        return;
    }
    // Layer 1 and layer 2 current in turn: the full layer changes its look at every redraw.
    ui::SpeedButton* selects[2] = {shown.form->model.layer(2)->selectButton,
                                   shown.form->model.layer(1)->selectButton};
    int next = 0;
    for (auto _ : state) {
        shown.window.deliver([&] { selects[next]->click(); });
        next ^= 1;
        board->repaint();
    }
}

// One tile of layer 2 placed and taken away in turn on the same large board at zoom 4, each
// followed by a full redraw of the form, as an edit with the mouse makes, and painted through
// the event loop as the window runs: only the changed part of the board is laid out on device
// pixels, painted and flushed.
void LargeBoardTileEdit(benchmark::State& state) {
    ShownEditor shown(4);
    shown.form->onResize(32 + 480, 270 + 36);
    shown.window.refresh();
    QApplication::processEvents();
    QWidget* board = shown.window.widgetFor(shown.form->plocha);
    if (board->width() < 1800 || board->height() < 1000) {
        state.SkipWithError("the board did not grow");
        return;
    }
    layout::TLayer* layer = shown.form->model.layer(2);
    ui::SpeedButton& select = *shown.form->model.currentLayer->selectButton;
    bool placed = false;
    for (auto _ : state) {
        shown.window.deliver([&] {
            if (placed) {
                shown.form->model.removeTileAt(layer, 15, 9);
            } else {
                shown.form->model.addTile(layer, 15, 9);
            }
            select.click();
        });
        placed = !placed;
        QApplication::processEvents();
    }
    if (shown.form->model.totalTiles != layout::kMaxLayoutTiles + (placed ? 1 : 0)) {
        state.SkipWithError("the tile was not placed and taken away in turn");
    }
}

BENCHMARK(HeadlessRedraw144)->Unit(benchmark::kMicrosecond);
BENCHMARK(LargeBoardRedraw144)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LargeBoardTileEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawOnScreen144)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragStepOnScreen144)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlinkOnScreen)->Unit(benchmark::kMicrosecond);

} // namespace

// Runs on the platform QT_QPA_PLATFORM names (xcb under Xvfb for a real X server), offscreen
// when none is set.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
    tilvard::ui::qt::Application application(argv[0]);
    return tilvard::bench::runWithRatios(argc, argv, kBaseline);
}
