#include "editor/editor_fixture.h"
#include "editor/mouse_script.h"
#include "ui/qt/speed_button_widget.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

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
