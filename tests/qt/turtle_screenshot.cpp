// Takes the docs' picture of the filled view: the classic turtle, built from its shape, in the
// filled view with the tiles free in the whole layout framed, fitted to the screen by F4 and
// grabbed from a real X server into a PNG file.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" build/release/tests/qt/turtle_screenshot docs/turtle.png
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

int main(int argc, char** argv) {
    using namespace tilvard;
    if (argc != 2) {
        std::fprintf(stderr, "usage: turtle_screenshot FILE.png\n");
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
    window.deliver([&form] {
        for (const testing::Place& place : testing::turtlePlaces()) {
            form.model.addTile(form.model.layer(place.layer), place.x, place.y);
        }
        form.casovani.enabled = false; // no cursor frame in the picture
        form.model.layer(2)->selectButton->click();
        form.keyDown({ui::Key::f2, false, false}); // the filled view
        form.keyDown({ui::Key::f3, false, false}); // the free tiles framed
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
    std::printf("%s: %d x %d at zoom %d, %d tiles, %d free\n", argv[1], shot.width(), shot.height(),
                form.zoom, form.model.totalTiles, form.freeTileCount());
    return 0;
}
