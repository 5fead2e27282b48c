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
#include <QScreen>
#include <filesystem>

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
