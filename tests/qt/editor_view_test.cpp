#include "editor/board_painter.h"
#include "editor/editor_fixture.h"
#include "editor/import_export.h"
#include "editor/recent_files.h"
#include "editor/view_geometry.h"
#include "formats/formats.h"
#include "support/temp_dir.h"
#include "support/turtle_layout.h"
#include "ui/qt/file_chooser.h"
#include "ui/qt/user_settings.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <deque>
#include <filesystem>
#include <utility>
#include <vector>

// The editor's window as it grows: a maximised window, a loaded turtle, a resize by the user,
// and the filled view, each drawn on screen as the bitmap is.
namespace tilvard::testing {
namespace {

struct ShownEditor {
    ShownEditor()
        : shown(form(), {editor.programDirectory.path(), [this] { return form().FormClose(); }}) {
        form().casovani.enabled = false; // the board on screen stays comparable with the bitmap
        shown.window().refresh();
    }
    editor::TForm1& form() { return *editor.form; }
    // The board on screen against the form's bitmap.
    std::string boardDifferences() {
        return settledDifferences(shown, form().plocha, form().plocha.picture());
    }
    // The screen's colour of a bitmap pixel of the board, at its device pixel's centre.
    QRgb shownBoardPixel(int x, int y) {
        const QImage board = shown.shownPixels(form().plocha);
        const double scale = shown.scale();
        return board.pixel(static_cast<int>((x + 0.5) * scale),
                           static_cast<int>((y + 0.5) * scale)) &
               0xFFFFFF;
    }

    EditorFixture editor;
    ShownWindow shown;
};

bool isXcb() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The turtle saved as a layout file of the program directory, by an editor without a window.
std::filesystem::path savedTurtle(const std::filesystem::path& folder) {
    EditorFixture maker;
    for (const Place& place : turtlePlaces()) {
        maker.form->model.addTile(maker.form->model.layer(place.layer), place.x, place.y);
    }
    maker.form->ulozit.enabled = true;
    const std::filesystem::path saved = maker.programDirectory.path() / "zelva.mjo";
    maker.form->zapsat.chooser = [&saved](ui::FileDialog& dialog) {
        dialog.fileName = saved.string();
        return true;
    };
    maker.form->ulozit.click();
    EXPECT_TRUE(std::filesystem::exists(saved)) << maker.form->caption;
    std::filesystem::copy_file(saved, folder / "zelva.mjo");
    return folder / "zelva.mjo";
}

// Maximised, the window takes the screen's available area and its board shows at least the
// 34 x 20 cells of the largest common field, drawn on screen pixel for pixel.
TEST(EditorView, AMaximisedWindowShowsAtLeastThirtyFourByTwentyCells) {
    ShownEditor window;
    editor::TForm1& form = window.form();
    const QRect available = window.shown.window().screen()->availableGeometry();
    window.shown.window().setWindowState(Qt::WindowMaximized);
    const bool maximised = waitFor(
        [&] { return window.shown.window().frameGeometry().width() >= available.width() - 16; });
    if (!maximised && isXcb()) {
        // Without a window manager nobody carries out the request: give the window the area
        // as one would.
        window.shown.window().setGeometry(available);
    }
    ASSERT_TRUE(waitFor([&] { return form.clientWidth >= available.width() - 16; }))
        << form.clientWidth << " x " << form.clientHeight;
    EXPECT_GE(form.plocha.width / form.cellSize, 34);
    EXPECT_GE(form.plocha.height / form.cellSize, 20);
    EXPECT_EQ((form.plocha.width - 393) % 13, 0);
    EXPECT_EQ(window.shown.widgetOf(form.plocha).geometry().size(),
              QSize(form.plocha.width, form.plocha.height));
    EXPECT_EQ(window.boardDifferences(), "");
}

// A loaded 32-column turtle does not fit the start board: the window grows and shows it whole
// at the start view; its rightmost column is on screen.
TEST(EditorView, ShowsALoadedTurtleWholeAndUnpanned) {
    ShownEditor window;
    editor::TForm1& form = window.form();
    const std::filesystem::path file = savedTurtle(window.editor.programDirectory.path());
    ModalScript script(
        {[&](QWidget& modal) { typeFileName(dynamic_cast<QFileDialog&>(modal), file); }});
    window.shown.click(form.nacist);
    ASSERT_EQ(script.answered(), 1);
    ASSERT_EQ(form.model.totalTiles, 144);
    EXPECT_EQ(std::make_pair(form.viewX(), form.viewY()), std::make_pair(0, 0));
    EXPECT_TRUE(editor::boxShown(editor::layoutFitBox(form.model), 0, 0,
                                 {form.plocha.width, form.plocha.height}));
    EXPECT_EQ(window.shown.window().size(), QSize(451, 269));
    // The right edge of the tail's outline (layer 1, cells 31 and 32): x = 32 * 13 - 2 + 2.
    const int right = kTurtleRightCell * 13;
    const int row = 7 * 13 + 6;
    EXPECT_EQ(window.shownBoardPixel(right, row), ui::clYellow);
    EXPECT_EQ(window.shownBoardPixel(right + 1, row), ui::clBlack);
    EXPECT_EQ(window.boardDifferences(), "");
}

// A tile of a Kyodai field as the file places it: level 0 to 4, the top-left cell of its
// 2 x 2 block, column 0 to 32 and row 0 to 18 of the 34 x 20 field.
struct FieldTile {
    int level = 0;
    int x = 0;
    int y = 0;
};

// The file as Kyodai writes it: the magic line, the name, then the 3,400 cells, "1" at a
// tile's top-left cell and "0" elsewhere, level by level and row by row, one row a line.
std::string kyodaiFile(const std::vector<FieldTile>& tiles) {
    constexpr int columns = 34;
    constexpr int rows = 20;
    std::string cells(static_cast<std::size_t>(columns * rows * 5), '0');
    for (const FieldTile& tile : tiles) {
        cells.at(static_cast<std::size_t>(tile.level * columns * rows + tile.y * columns +
                                          tile.x)) = '1';
    }
    std::string text = "Kyodai 3.0\r\nPole::Zkouska\r\n";
    for (int row = 0; row < rows * 5; ++row) {
        text += cells.substr(static_cast<std::size_t>(row * columns), columns) + "\r\n";
    }
    return text;
}

// The field's edges on level 0, a tile at every other cell round it, and a tower of five
// levels at each corner: 66 tiles reaching every edge of the field.
std::vector<FieldTile> fieldFrameWithTowers() {
    std::vector<FieldTile> tiles;
    for (int x = 0; x <= 32; x += 2) {
        tiles.push_back({0, x, 0});
        tiles.push_back({0, x, 18});
    }
    for (int y = 2; y <= 16; y += 2) {
        tiles.push_back({0, 0, y});
        tiles.push_back({0, 32, y});
    }
    for (int level = 1; level <= 4; ++level) {
        for (const auto& [x, y] : {std::pair{0, 0}, {32, 0}, {0, 18}, {32, 18}}) {
            tiles.push_back({level, x, y});
        }
    }
    return tiles;
}

// 144 tiles, the most a layout may hold: level 0 full but for two rows across the middle
// (8 rows of 17), and 8 tiles on level 1 over the left half of the bottom row.
std::vector<FieldTile> fullFieldAtTheCap() {
    std::vector<FieldTile> tiles;
    for (int y = 0; y <= 18; y += 2) {
        for (int x = 0; y != 8 && y != 10 && x <= 32; x += 2) {
            tiles.push_back({0, x, y});
        }
    }
    for (int x = 0; x <= 14; x += 2) {
        tiles.push_back({1, x, 18});
    }
    return tiles;
}

// Past the cap: level 0 full (170 tiles) and the corner towers, 186 tiles, which the import
// keeps, with a report that the layout cannot be saved so.
std::vector<FieldTile> fullFieldPastTheCap() {
    std::vector<FieldTile> tiles;
    for (int y = 0; y <= 18; y += 2) {
        for (int x = 0; x <= 32; x += 2) {
            tiles.push_back({0, x, y});
        }
    }
    for (FieldTile tile : fieldFrameWithTowers()) {
        if (tile.level > 0) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

// A board pixel and the colour the layout's outermost outline gives it.
struct BoardProbe {
    int x = 0;
    int y = 0;
    ui::Colour colour = ui::clBlack;
};

struct FieldCase {
    const char* name;
    std::vector<FieldTile> tiles;
    bool reported; // the import reports what differs in a message box
    QSize window;  // the smallest window of whole cells that shows it
    // The rightmost pixel the layout paints (black to its right) and the lowest (black below).
    BoardProbe right;
    BoardProbe bottom;
};

// The import shifts the field by one cell right and down: file column x is cell x + 1. The
// outline of a tile at cell (x, y) on layer n other than the current one has its right edge at
// (x + 1)13 - 2 + 2n; the current layer 1 draws its edges 2 pixels wide, the bottom one on
// rows (y + 1)13 - 5 and - 4.
std::vector<FieldCase> fieldCases() {
    const ui::Colour layer5 = ui::clSilver;
    return {
        // The bottom-right tower's top tile at cell (33, 19): right edge 34 * 13 - 2 + 10 = 450.
        // A bottom-row tile of layer 1 at cell (17, 19), 210 to 234 wide: bottom edge 256.
        {"rim and towers",
         fieldFrameWithTowers(),
         false,
         {490, 308},
         {450, 236, layer5},
         {222, 256, ui::clYellow}},
        // Layer 1's right column at cell 33 (right edge 34 * 13 - 2 + 2 = 442) beside the
        // tile at (33, 3); its bottom row at (31, 19), clear of layer 2's tiles on the left.
        {"144 tiles",
         fullFieldAtTheCap(),
         false,
         {477, 308},
         {442, 36, ui::clYellow},
         {391, 256, ui::clYellow}},
        {"186 tiles",
         fullFieldPastTheCap(),
         true,
         {490, 308},
         {450, 236, layer5},
         {222, 256, ui::clYellow}},
    };
}

// A Kyodai field written in the test and imported through ">>" and the open dialog, as the
// user imports one: at zoom 1 on the 1280 x 800 screen the window grows to show it whole from
// the start view, its rightmost and lowest outlines on screen.
TEST(EditorView, ShowsAnImportedKyodaiFieldWholeAndUnpanned) {
    for (const FieldCase& field : fieldCases()) {
        SCOPED_TRACE(field.name);
        ShownEditor window;
        editor::TForm1& form = window.form();
        const std::filesystem::path file = window.editor.programDirectory.path() / "pole.lay";
        writeBytes(file, kyodaiFile(field.tiles));
        QString report;
        std::deque<ModalScript::Answer> answers = {
            [&](QWidget& modal) { typeFileName(dynamic_cast<QFileDialog&>(modal), file); }};
        if (field.reported) {
            answers.push_back([&](QWidget& modal) {
                auto& box = dynamic_cast<QMessageBox&>(modal);
                report = box.text();
                box.button(QMessageBox::Ok)->click();
            });
        }
        ModalScript script(std::move(answers));
        window.shown.click(form.nacist);
        ASSERT_TRUE(script.done()) << form.lastOutcome();
        ASSERT_EQ(form.model.totalTiles, static_cast<int>(field.tiles.size()))
            << form.lastOutcome();
        if (field.reported) {
            EXPECT_NE(report.indexOf("vic nez 144"), -1) << report.toStdString();
        }
        EXPECT_EQ(form.zoom, 1);
        EXPECT_EQ(std::make_pair(form.viewX(), form.viewY()), std::make_pair(0, 0));
        EXPECT_TRUE(editor::boxShown(editor::layoutFitBox(form.model), 0, 0,
                                     {form.plocha.width, form.plocha.height}));
        const QSize size = window.shown.window().size();
        EXPECT_EQ(size, field.window) << size.width() << " x " << size.height();
        ASSERT_LT(field.right.x + 1, form.plocha.width);
        ASSERT_LT(field.bottom.y + 1, form.plocha.height);
        EXPECT_EQ(window.shownBoardPixel(field.right.x, field.right.y), field.right.colour);
        EXPECT_EQ(window.shownBoardPixel(field.right.x + 1, field.right.y), ui::clBlack);
        EXPECT_EQ(window.shownBoardPixel(field.bottom.x, field.bottom.y), field.bottom.colour);
        EXPECT_EQ(window.shownBoardPixel(field.bottom.x, field.bottom.y + 1), ui::clBlack);
        EXPECT_EQ(window.boardDifferences(), "");
    }
}

// The user resizes the window: the board follows in whole cells and is drawn on screen as
// the bitmap is; back at the start size it is the start view, pixel for pixel.
TEST(EditorView, FollowsTheUsersResizeInWholeCellsBackToTheStartView) {
    ShownEditor window;
    editor::TForm1& form = window.form();
    EditorFixture fresh;
    fresh.form->model.layer(1)->selectButton->click(); // a redraw, as the resize makes
    window.shown.window().resize(425 + 13 * 6 + 5, 269 + 13 * 3 + 2);
    ASSERT_TRUE(waitFor([&] { return form.plocha.width == 393 + 13 * 6; }));
    EXPECT_EQ(form.plocha.height, 233 + 13 * 3);
    EXPECT_EQ(window.boardDifferences(), "");
    window.shown.window().resize(425, 269);
    ASSERT_TRUE(waitFor([&] { return form.plocha.width == 393; }));
    EXPECT_EQ(form.plocha.picture().width(), 416);
    EXPECT_EQ(form.plocha.picture(), fresh.form->plocha.picture());
    EXPECT_EQ(window.boardDifferences(), "");
}

// F2 switches to the filled view: a known tile's face, border and edge on screen; a click
// still lands on the cell under the pointer.
TEST(EditorView, ShowsTheFilledViewsPixelsAtAKnownTile) {
    ShownEditor window;
    editor::TForm1& form = window.form();
    form.model.addTile(form.model.layer(1), 3, 3);
    window.shown.key(Qt::Key_F2);
    ASSERT_EQ(form.boardView(), editor::BoardView::filled);
    // The face from ((3 - 1)13 + 2, (3 - 1)13 - 2) = (28, 24), 24 pixels square, its 2-pixel
    // border in the layer's colour; the edge 2 pixels left and below.
    EXPECT_EQ(window.shownBoardPixel(40, 36), editor::filledFaceColour(ui::clYellow, true));
    EXPECT_EQ(window.shownBoardPixel(28, 36), ui::clYellow);
    EXPECT_EQ(window.shownBoardPixel(26, 36), editor::filledEdgeColour(ui::clYellow));
    EXPECT_EQ(window.shownBoardPixel(40, 48), editor::filledEdgeColour(ui::clYellow));
    EXPECT_EQ(window.shownBoardPixel(52, 36), ui::clBlack);
    EXPECT_EQ(window.boardDifferences(), "");

    // A click in the middle of cell (9, 3) adds the tile there, drawn in the filled view.
    const QPoint point(8 * 13 + 2 + 6, 2 * 13 + 6);
    window.shown.move(form.plocha, point + QPoint(40, 0));
    window.shown.move(form.plocha, point);
    window.shown.click(form.plocha, point);
    ASSERT_EQ(form.model.layer(1)->tileCount, 2);
    EXPECT_EQ(placeOf(*form.model.layer(1)->tiles->next), (Place{9, 3, 1}));
    EXPECT_EQ(window.shownBoardPixel(8 * 13 + 2 + 12, 2 * 13 - 2 + 12),
              editor::filledFaceColour(ui::clYellow, true));
    EXPECT_EQ(window.boardDifferences(), "");
}

// Export through Qt's dialog: the filter the user picks there names the format and gives a
// name typed without an extension its extension; the next export's dialog starts with it.
TEST(EditorView, ExportsInTheFormatOfTheFilterChosenInTheDialog) {
    ShownEditor window;
    editor::TForm1& form = window.form();
    form.model.addTile(form.model.layer(1), 3, 3);
    form.model.addTile(form.model.layer(1), 5, 3);
    const std::filesystem::path folder = window.editor.programDirectory.path();
    const QString kyodai = ui::qt::toQtFilters(editor::exportDialogFilter())
                               .at(editor::exportFilterIndexOf(formats::Format::kyodai) - 1);
    QString startedWith;
    ModalScript script({[&](QWidget& modal) {
                            auto& dialog = dynamic_cast<QFileDialog&>(modal);
                            dialog.selectNameFilter(kyodai);
                            typeFileName(dialog, folder / "plan");
                        },
                        [&](QWidget& modal) {
                            auto& dialog = dynamic_cast<QFileDialog&>(modal);
                            startedWith = dialog.selectedNameFilter();
                            dialog.reject();
                        }});
    window.shown.key(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(script.answered(), 1);
    const std::filesystem::path written = folder / "plan.lay";
    ASSERT_TRUE(std::filesystem::exists(written)) << form.lastOutcome();
    EXPECT_FALSE(std::filesystem::exists(folder / "plan"));
    EXPECT_EQ(formats::detectFormat(written, readBytes(written)), formats::Format::kyodai);
    EXPECT_EQ(form.lastOutcome().rfind("Exportovano do \"" + written.string(), 0), 0u)
        << form.lastOutcome();
    window.shown.key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(script.answered(), 2);
    EXPECT_EQ(startedWith, kyodai);
}

// The user's configuration keeps the recent files byte for byte, in the tests' own
// configuration folder.
TEST(UserSettings, KeepsListsOfAnyBytes) {
    const std::vector<std::string> files = {"/hry/zelva.mjo", "/hry/\xe9t\xe9.mjo", "a=b,c;d"};
    ui::qt::writeUserStringList(editor::kRecentFilesKey, files);
    EXPECT_EQ(ui::qt::readUserStringList(editor::kRecentFilesKey), files);
    EXPECT_TRUE(ui::qt::readUserStringList("nikdyNezapsano").empty());
    ui::qt::writeUserStringList(editor::kRecentFilesKey, {});
    EXPECT_TRUE(ui::qt::readUserStringList(editor::kRecentFilesKey).empty());
}

} // namespace
} // namespace tilvard::testing
