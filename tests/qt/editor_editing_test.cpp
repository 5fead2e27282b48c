#include "editor/editor_fixture.h"
#include "editor/mouse_script.h"
#include "layoutfile/captions.h"
#include "layoutfile/layout_reader.h"
#include "support/temp_dir.h"
#include "ui/qt/speed_button_widget.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <tuple>

namespace tilvard::testing {
namespace {

// The editor edited with the mouse through its window, and a headless twin of it that gets the
// same pointer positions straight from a script: the window must deliver every event at the
// board pixel the pointer was on, so both end with the same layout and the same board.
class EditingThroughTheWindow : public ::testing::Test {
protected:
    EditingThroughTheWindow()
        : shown(form(), {windowed.programDirectory.path(), [this] { return form().FormClose(); }}) {
    }

    editor::TForm1& form() { return *windowed.form; }

    // The board pixel in the middle of a cell of the current layer.
    QPoint cellPoint(int x, int y) {
        const int cell = form().cellSize;
        return {(x - 1) * cell + form().layerShift + cell / 2, (y - 1) * cell + cell / 2};
    }
    void moveToCell(int x, int y) {
        const QPoint point = cellPoint(x, y);
        shown.move(form().plocha, point);
        script.run(moveTo(point.x(), point.y()));
    }
    void press() {
        shown.press(form().plocha, pointer());
        script.run(testing::press());
    }
    void release() {
        shown.release(form().plocha, pointer());
        script.run(testing::release());
    }
    void clickBoard() {
        press();
        release();
    }
    QPoint pointer() const { return {script.pointerX(), script.pointerY()}; }
    // The select button of a layer, clicked in the window and in the twin.
    void select(int layer) {
        shown.click(*windowed.layer(layer).selectButton);
        script.run(testing::select(layer));
    }

    EditorFixture windowed;
    EditorFixture headless;
    MouseScript script{*headless.form};
    ShownWindow shown;
};

TEST_F(EditingThroughTheWindow, PlacesDragsAndMovesTilesAsTheHeadlessEditorDoes) {
    for (const auto& [x, y] : {std::pair{2, 2}, {4, 2}, {2, 4}, {4, 4}}) {
        moveToCell(x, y);
        clickBoard();
    }
    EXPECT_EQ(tilesOf(form().model),
              (std::vector<Place>{{2, 2, 1}, {4, 2, 1}, {2, 4, 1}, {4, 4, 1}}));
    EXPECT_TRUE(dynamic_cast<ui::qt::SpeedButtonWidget&>(shown.widgetOf(form().ulozit))
                    .showsEnabled()); // four tiles can be saved

    // A drag one column to the right, from a free cell: the whole layer follows.
    moveToCell(7, 7);
    press();
    moveToCell(8, 7);
    release();
    const std::vector<Place> dragged = {{3, 2, 1}, {5, 2, 1}, {3, 4, 1}, {5, 4, 1}};
    EXPECT_EQ(tilesOf(form().model), dragged);

    // A double click on a free cell takes back the tile of its first click.
    moveToCell(10, 9);
    QTest::mouseDClick(shown.window().windowHandle(), Qt::LeftButton, {},
                       QPoint(form().plocha.left, form().plocha.top) + pointer());
    script.run({testing::click(), testing::click()});
    EXPECT_EQ(tilesOf(form().model), dragged);
    EXPECT_FALSE(form().pridejKostku.enabled) << "a double click ends in add mode";

    // A double click held and moved one row up carries the layer's contents one layer up.
    moveToCell(12, 9);
    clickBoard();
    press();
    moveToCell(12, 8);
    release();
    EXPECT_EQ(form().model.currentLayer->number, 2);
    EXPECT_EQ(tilesOf(form().model),
              (std::vector<Place>{{3, 2, 2}, {5, 2, 2}, {3, 4, 2}, {5, 4, 2}}));

    EXPECT_EQ(tilesOf(form().model), tilesOf(headless.form->model));
    // Redrawn in both, with the blink stopped, the boards agree pixel for pixel.
    form().casovani.enabled = false;
    headless.form->casovani.enabled = false;
    select(1);
    select(2);
    EXPECT_EQ(pictureDifferences(shown.shownPixels(form().plocha), headless.form->plocha.picture(),
                                 shown.scale()),
              "");
}

// The board keeps following a drag that leaves it: the layer moves past the board's edge and
// back, as the pointer goes.
TEST_F(EditingThroughTheWindow, FollowsADragBeyondTheBoard) {
    moveToCell(3, 3);
    clickBoard();
    moveToCell(6, 6);
    press();
    shown.move(form().plocha, {-40, 300}); // left of the board, below the window
    script.run(moveTo(-40, 300));
    EXPECT_EQ(tilesOf(form().model), (std::vector<Place>{{-2, 21, 1}}));
    moveToCell(7, 6);
    release();
    EXPECT_EQ(tilesOf(form().model), (std::vector<Place>{{4, 3, 1}}));
    EXPECT_EQ(tilesOf(form().model), tilesOf(headless.form->model));
}

// The whole round: tiles placed and dragged with the mouse, saved through the real save
// dialog into the program directory, changed, and loaded back through the open dialog.
TEST_F(EditingThroughTheWindow, SavesThroughTheDialogAndLoadsTheFileBack) {
    for (const auto& [x, y] : {std::pair{2, 2}, {4, 2}, {2, 4}, {4, 4}}) {
        moveToCell(x, y);
        clickBoard();
    }
    moveToCell(7, 7);
    press();
    moveToCell(8, 7);
    release();
    const std::vector<Place> placed = {{3, 2, 1}, {5, 2, 1}, {3, 4, 1}, {5, 4, 1}};
    ASSERT_EQ(tilesOf(form().model), placed);

    const std::filesystem::path program = windowed.programDirectory.path();
    const QString programFolder = QString::fromStdString(program.string());
    ModalScript saveDialog({[&](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        EXPECT_EQ(dialog.objectName(), QString("zapsat"));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Mah Jongg (*.mjo)"});
        EXPECT_EQ(dialog.directory().absolutePath(), programFolder);
        typeFileName(dialog, program / "plan"); // the editor adds ".mjo"
    }});
    shown.click(form().ulozit);
    ASSERT_EQ(saveDialog.answered(), 1);
    EXPECT_EQ(form().caption.rfind("Spravne vyresenych ", 0), 0u) << form().caption;
    EXPECT_EQ(shown.window().windowTitle(), QString::fromStdString(form().caption));
    const std::string bytes = readBytes(program / "plan.mjo");
    EXPECT_EQ(bytes.rfind("manual=1&v=4,0,0,0,0,0,0&", 0), 0u) << bytes;
    const layoutfile::LayoutFileContents written =
        layoutfile::readLayoutFile(bytes, program / "plan.mjo");
    EXPECT_EQ(written.outcome, layoutfile::ReadOutcome::Loaded);
    EXPECT_EQ(written.tileCount, 4);
    EXPECT_EQ(clearingOrderViolations(form().model), "") << "the order the file was written in";

    // A fifth tile, then the file loaded back over it.
    moveToCell(9, 9);
    clickBoard();
    ASSERT_EQ(form().model.totalTiles, 5);
    form().casovani.enabled = false; // no blink after the load's redraw
    ModalScript openDialog({[&](QWidget& modal) {
                                auto& dialog = dynamic_cast<QFileDialog&>(modal);
                                EXPECT_EQ(dialog.objectName(), QString("otevrit"));
                                EXPECT_EQ(dialog.directory().absolutePath(), programFolder);
                                typeFileName(dialog, program / "plan.mjo");
                            },
                            // The fifth tile is not saved: the load asks before it goes.
                            [](QWidget& modal) {
                                auto& box = dynamic_cast<QMessageBox&>(modal);
                                EXPECT_EQ(box.text(), QString(editor::kUnsavedLoadQuestion));
                                box.button(QMessageBox::Yes)->click();
                            }});
    shown.click(form().nacist);
    ASSERT_EQ(openDialog.answered(), 2);
    EXPECT_EQ(form().caption, layoutfile::kAllWell);
    std::vector<Place> loaded = tilesOf(form().model);
    std::sort(loaded.begin(), loaded.end(), [](const Place& a, const Place& b) {
        return std::tie(a.layer, a.y, a.x) < std::tie(b.layer, b.y, b.x);
    });
    EXPECT_EQ(loaded, placed);

    // The headless twin loads the same file: the same layout, the same board on screen.
    headless.form->otevrit.chooser = [&](ui::FileDialog& dialog) {
        dialog.fileName = (program / "plan.mjo").string();
        return true;
    };
    headless.form->nacist.click();
    EXPECT_EQ(tilesOf(form().model), tilesOf(headless.form->model));
    // The window's blink may have shown the cursor frame since the load: with the blink
    // stopped, both boards are redrawn before they are compared.
    form().casovani.enabled = false;
    headless.form->casovani.enabled = false;
    select(1);
    EXPECT_EQ(pictureDifferences(shown.shownPixels(form().plocha), headless.form->plocha.picture(),
                                 shown.scale()),
              "");
}

// A file that cannot be read is reported with its name and the reason; the layout stays and
// the window goes on working.
TEST_F(EditingThroughTheWindow, ReportsAnUnreadableFileAndStaysUsable) {
    moveToCell(3, 3);
    clickBoard();
    const std::filesystem::path file = windowed.programDirectory / "vadny.mjo";
    writeBytes(file, "manual=1&v=2,0,0,0,0,0,0&p=1,1&x=2,4&y=2,z&l=1");
    QString failure;
    ModalScript script(
        {[&](QWidget& modal) { typeFileName(dynamic_cast<QFileDialog&>(modal), file); },
         [&](QWidget& modal) {
             auto& box = dynamic_cast<QMessageBox&>(modal);
             failure = box.text();
             box.accept();
         }});
    shown.click(form().nacist);
    ASSERT_EQ(script.answered(), 2);
    EXPECT_TRUE(failure.contains(QString::fromStdString(file.string()))) << failure.toStdString();
    EXPECT_TRUE(failure.contains("'z'")) << failure.toStdString();
    EXPECT_EQ(tilesOf(form().model), (std::vector<Place>{{3, 3, 1}}));
    EXPECT_TRUE(shown.window().isVisible());
    shown.click(form().uberKostku);
    EXPECT_EQ(form().casovani.interval, 255);
}

// Closing through the window system with unsaved changes asks first; "Ne" keeps the window
// and the layout, "Ano" closes and releases the layout.
TEST_F(EditingThroughTheWindow, AsksBeforeClosingWithUnsavedChanges) {
    moveToCell(3, 3);
    clickBoard();
    for (const bool closeAnyway : {false, true}) {
        QString question;
        ModalScript script({[&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            question = box.text();
            box.button(closeAnyway ? QMessageBox::Yes : QMessageBox::No)->click();
        }});
        QCloseEvent request; // what the window manager's close button sends
        QApplication::sendEvent(shown.window().windowHandle(), &request);
        EXPECT_EQ(question, QString(editor::kUnsavedQuestion));
        EXPECT_EQ(shown.window().isVisible(), !closeAnyway);
        EXPECT_EQ(shown.window().closed(), closeAnyway);
    }
    EXPECT_EQ(form().model.firstLayer, nullptr) << "the layout is released";
}

} // namespace
} // namespace tilvard::testing
