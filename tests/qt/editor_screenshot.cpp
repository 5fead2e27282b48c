// Takes the README's picture of the editor: a layout that cannot be cleared, with the tiles the
// live check blames framed and its reason on the outcome line, shown in the editor's window on
// a real X server and grabbed from the screen into a PNG file.
//
//   xvfb-run -a -s "-screen 0 800x600x24" build/release/tests/qt/editor_screenshot docs/editor.png
#include "editor/Unit1.h"
#include "ui/qt/application.h"
#include "ui/qt/form_window.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <filesystem>

namespace {

using namespace tilvard;

// A layout that cannot be cleared (the stacking trap of the solver's test cases, moved onto the
// start view): a column under a pyramid whose tiles need more partners than can stay. Layer,
// column and row of each tile.
struct Place {
    int layer, x, y;
};
constexpr Place kTrap[] = {
    {1, 10, 9},  {2, 10, 9},  {3, 10, 9},  {4, 9, 8},   {4, 11, 8},  {4, 7, 10},  {4, 9, 10},
    {4, 11, 10}, {4, 13, 10}, {5, 8, 7},   {5, 10, 7},  {5, 12, 7},  {5, 8, 9},   {5, 10, 9},
    {5, 12, 9},  {5, 8, 11},  {5, 10, 11}, {5, 12, 11}, {6, 7, 6},   {6, 9, 6},   {6, 11, 6},
    {6, 13, 6},  {6, 7, 8},   {6, 9, 8},   {6, 11, 8},  {6, 13, 8},  {6, 7, 10},  {6, 9, 10},
    {6, 11, 10}, {6, 13, 10}, {6, 7, 12},  {6, 9, 12},  {6, 11, 12}, {6, 13, 12}, {7, 6, 5},
    {7, 8, 5},   {7, 10, 5},  {7, 12, 5},  {7, 14, 5},  {3, 24, 12}};

// Places the tiles as the mouse does, in one event: an edit the editor records and checks at
// once (no window is shown yet, so the live check runs inside the event).
void placeTrap(editor::TForm1& form) {
    form.deliver([&form] {
        for (const Place& place : kTrap) {
            form.model.layer(place.layer)->selectButton->click();
            form.dvojklikTimer(); // each press a click of its own, never a double click
            const int cell = form.cellSize;
            form.plochaMouseMove((place.x - 1) * cell + form.layerShift + cell / 2,
                                 (place.y - 1) * cell + cell / 2);
            form.plochaMouseDown();
            form.plochaMouseUp();
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: editor_screenshot FILE.png\n");
        return 2;
    }
    ui::qt::Application application(argv[0]);
    editor::TForm1 form(os::CommandLine({argv[0], "editor"}),
                        std::filesystem::temp_directory_path());
    placeTrap(form);
    if (form.markedTiles().empty()) {
        std::fprintf(stderr, "editor_screenshot: the live check marked no tiles\n");
        return 1;
    }
    form.casovani.enabled = false; // the frame stays where the picture shows it

    ui::qt::FormWindow window(form, {form.programDirectory(), nullptr});
    // The pointer on a free cell right of the trap, an event of the window's, which fits the
    // outcome line to the reason in the window's font.
    form.deliver([&form] {
        form.plochaMouseMove(17 * form.cellSize + form.layerShift + 6, 8 * form.cellSize + 6);
    });
    form.cursorShown = true;
    form.invertCursorFrame(form.cursorX, form.cursorY);
    window.refresh();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "editor_screenshot: the window was not shown\n");
        return 1;
    }
    QTest::qWait(200); // let the X server take the frame
    const QRect area = window.geometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "editor_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d x %d, %d tiles, %zu marked\n%s\n", argv[1], shot.width(), shot.height(),
                form.model.totalTiles, form.markedTiles().size(), form.outcomeText().c_str());
    return 0;
}
