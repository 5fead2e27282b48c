// Takes the README's picture of the editor: a pile of tiles over five layers, shown in the
// editor's window on a real X server and grabbed from the screen into a PNG file.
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

struct Block {
    int layer, left, top, columns, rows;
};

// A stepped pile, each layer inset on the one below, with wings on the bottom layer.
constexpr Block kPile[] = {{1, 4, 3, 9, 6}, {1, 2, 8, 1, 2},  {1, 24, 8, 1, 2}, {2, 6, 5, 7, 4},
                           {3, 8, 7, 5, 2}, {4, 10, 8, 3, 1}, {5, 12, 8, 1, 1}};

void placePile(editor::TForm1& form) {
    for (const Block& block : kPile) {
        layout::TLayer* layer = form.model.layer(block.layer);
        for (int row = 0; row < block.rows; ++row) {
            for (int column = 0; column < block.columns; ++column) {
                form.model.addTile(layer, block.left + 2 * column, block.top + 2 * row);
            }
        }
    }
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
    placePile(form);
    form.ulozit.enabled = form.model.totalTiles >= 2 && form.model.totalTiles % 2 == 0;
    form.casovani.enabled = false;              // the frame stays where the picture shows it
    form.model.layer(3)->selectButton->click(); // layer 3 current, the board redrawn
    form.cursorX = 18; // where the next tile of layer 3 would go, right of its block
    form.cursorY = 7;
    form.cursorShown = true;
    form.invertCursorFrame(form.cursorX, form.cursorY);

    ui::qt::FormWindow window(form, {form.programDirectory(), nullptr});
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
    std::printf("%s: %d x %d, %d tiles\n", argv[1], shot.width(), shot.height(),
                form.model.totalTiles);
    return 0;
}
