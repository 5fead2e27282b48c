// Takes the docs' pictures of the filled view: the classic turtle, built from its shape, in the
// filled view, fitted to the screen by F4 and grabbed from a real X server into a PNG file;
// with a selection on layer 2 (a Shift drag) and the vertical mirror axis of symmetric drawing
// (M), or, given "volne", with the tiles free in the whole layout framed (F3).
//
//   xvfb-run -a -s "-screen 0 1280x800x24" build/release/tests/qt/turtle_screenshot docs/turtle.png
//   (and the same with the arguments docs/turtle-free.png volne)
#include "editor/Unit1.h"
#include "support/turtle_layout.h"
#include "ui/qt/application.h"
#include "ui/qt/form_window.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

int main(int argc, char** argv) {
    using namespace tilvard;
    const bool free = argc == 3 && std::string(argv[2]) == "volne";
    if (argc != 2 && !free) {
        std::fprintf(stderr, "usage: turtle_screenshot FILE.png [volne]\n");
        return 2;
    }
    ui::qt::Application application(argv[0]);
    editor::TForm1 form(os::CommandLine({argv[0], "editor"}),
                        std::filesystem::temp_directory_path());
    ui::qt::FormWindow window(form, {form.programDirectory(), nullptr});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "turtle_screenshot: the window was not shown\n");
        return 1;
    }
    window.deliver([&form, free] {
        for (const testing::Place& place : testing::turtlePlaces()) {
            form.model.addTile(form.model.layer(place.layer), place.x, place.y);
        }
        form.casovani.enabled = false; // no cursor frame in the picture
        form.model.layer(2)->selectButton->click();
        form.keyDown({ui::Key::f2, false, false}); // the filled view
        if (free) {
            form.keyDown({ui::Key::f3, false, false}); // the free tiles framed
        } else {
            form.keyDown({ui::Key::letterM, false, false}); // the vertical mirror axis
            // A Shift drag over the left half of layer 2's block selects its 18 tiles.
            const int cell = form.cellSize;
            const auto pixelOf = [&form, cell](int x, int y) {
                return std::make_pair((x - 1) * cell + form.layerShift + 6, (y - 1) * cell + 6);
            };
            const ui::Modifiers shift{true, false};
            const auto [x0, y0] = pixelOf(10, 2);
            const auto [x1, y1] = pixelOf(16, 15);
            form.plocha.mouseMove(x0, y0, shift);
            form.plocha.mouseDown(x0, y0, shift);
            form.plocha.mouseMove(x1, y1, shift);
            form.plocha.mouseUp(x1, y1, shift);
        }
        form.keyDown({ui::Key::f4, false, false}); // the whole turtle, as large as fits
    });
    QTest::qWait(300); // let the window take its new size and the X server the frame
    const QRect area = window.geometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "turtle_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d x %d at zoom %d, %d tiles, %zu selected, %d free\n%s\n", argv[1],
                shot.width(), shot.height(), form.zoom, form.model.totalTiles,
                form.selection().size(), form.freeTileCount(), form.statusText().c_str());
    return 0;
}
