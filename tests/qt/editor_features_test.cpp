#include "editor/board_picture.h"
#include "editor/editor_fixture.h"
#include "editor/view_geometry.h"
#include "layoutfile/captions.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace tilvard::testing {
namespace {

using ::testing::HasSubstr;

// The editor in its window as the editor job shows it, with the blink stopped so that the
// board on screen can be compared with the bitmap at any moment.
struct ShownEditor {
    ShownEditor()
        : shown(form(), {editor.programDirectory.path(), [this] { return form().FormClose(); }}) {
        form().casovani.enabled = false;
        shown.window().refresh();
    }

    editor::TForm1& form() { return *editor.form; }
    QLabel& statusLine() { return dynamic_cast<QLabel&>(shown.widgetOf(form().stav)); }
    QLabel& outcomeLine() { return dynamic_cast<QLabel&>(shown.widgetOf(form().vysledek)); }
    // Waits until the live check has answered and the lines below the board show its verdict.
    bool settled() {
        return waitFor([this] {
            return form().liveCheck().status != editor::LiveCheckStatus::running &&
                   statusLine().text().toStdString() == form().statusText() &&
                   outcomeLine().text().toStdString() == form().outcomeText();
        });
    }
    // A click in the middle of cell (x, y) of the current layer, at the start view, coming from
    // four cells to the right (a change of cell, so never the second click of a double click).
    void clickCell(int x, int y) {
        const int cell = form().cellSize;
        const QPoint point((x - 1) * cell + form().layerShift + cell / 2, (y - 1) * cell + 6);
        shown.move(form().plocha, point + QPoint(4 * cell, 0));
        shown.move(form().plocha, point);
        shown.click(form().plocha, point);
    }
    void wheel(QPoint angle, Qt::KeyboardModifiers modifiers = {}) {
        QWidget& board = shown.widgetOf(form().plocha);
        const QPointF inside(board.width() / 2.0, board.height() / 2.0);
        QWheelEvent event(inside, board.mapToGlobal(inside), QPoint(), angle, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&board, &event);
    }

    EditorFixture editor;
    ShownWindow shown;
};

// The status line lies below the board's 425 x 233 area, shows the editor's text after every
// event, and, once the live check has answered, its outcome.
TEST(EditorStatusLine, ShowsTheEditorsTextBelowTheBoardAfterEveryEvent) {
    ShownEditor window;
    EXPECT_EQ(window.statusLine().geometry(),
              QRect(0, 233, 425 - editor::kPlayButtonWidth, editor::kStatusLineHeight));
    EXPECT_EQ(window.statusLine().text().toStdString(), window.form().statusText());
    const QString empty = window.statusLine().text();
    EXPECT_FALSE(empty.isEmpty());

    window.clickCell(3, 3);
    ASSERT_EQ(window.form().model.totalTiles, 1);
    EXPECT_EQ(window.statusLine().text().toStdString(), window.form().statusText());
    EXPECT_NE(window.statusLine().text(), empty);
    window.clickCell(7, 3);
    ASSERT_EQ(window.form().model.totalTiles, 2);
    EXPECT_TRUE(window.settled());
    EXPECT_EQ(window.form().liveCheck().status, editor::LiveCheckStatus::done);
    EXPECT_TRUE(window.form().liveCheck().result.clearable);
    EXPECT_TRUE(window.outcomeLine().text().startsWith("lze vyresit "))
        << window.outcomeLine().text().toStdString();
    EXPECT_EQ(window.statusLine().toolTip().toStdString(), window.form().stav.hint);
}

// Keys and the wheel typed into the window reach the editor: layers, modes, undo and redo,
// the view, the help.
TEST(EditorKeys, ReachTheEditorThroughTheWindow) {
    ShownEditor window;
    editor::TForm1& form = window.form();
    ShownWindow& shown = window.shown;

    shown.key(Qt::Key_3);
    EXPECT_EQ(form.model.currentLayer->number, 3);
    shown.key(Qt::Key_1);
    EXPECT_EQ(form.model.currentLayer->number, 1);
    shown.key(Qt::Key_Minus);
    EXPECT_FALSE(form.inAddMode());
    shown.key(Qt::Key_Plus, Qt::ShiftModifier); // "+" as most keyboards type it
    EXPECT_TRUE(form.inAddMode());

    window.clickCell(3, 3);
    ASSERT_EQ(form.model.totalTiles, 1);
    shown.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.model.totalTiles, 0);
    shown.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.model.totalTiles, 1);
    shown.key(Qt::Key_Z, Qt::ControlModifier);
    shown.key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form.model.totalTiles, 1);

    shown.key(Qt::Key_Right);
    shown.key(Qt::Key_Down);
    EXPECT_EQ(std::make_pair(form.viewX(), form.viewY()), std::make_pair(1, 1));
    window.wheel({0, -120}); // towards the user: down
    window.wheel({0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(std::make_pair(form.viewX(), form.viewY()), std::make_pair(2, 2));
    window.wheel({0, 120});
    EXPECT_EQ(form.viewY(), 1);
    shown.key(Qt::Key_Home);
    EXPECT_EQ(std::make_pair(form.viewX(), form.viewY()), std::make_pair(0, 0));
    EXPECT_EQ(window.statusLine().text().toStdString(), form.statusText());

    QString title;
    QString text;
    ModalScript script({[&](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        title = box.windowTitle();
        text = box.text();
        box.button(QMessageBox::Ok)->click();
    }});
    shown.key(Qt::Key_F1);
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(title, QString(editor::kHelpTitle));
    EXPECT_EQ(text, QString(editor::kHelpText));
}

// Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom the whole window by 1 to 4, as far as the window fits
// the screen's available area: at every factor the board is the bitmap block for block and a
// click adds the tile at the cell under the pointer. A factor too large for the screen is
// refused, and the outcome line says why.
TEST(EditorZoom, ScalesTheWholeWindowWithExactClicks) {
    ShownEditor window;
    editor::TForm1& form = window.form();
    ShownWindow& shown = window.shown;
    const QSize client(425, 233 + 2 * editor::kStatusLineHeight);
    const QSize frame = shown.window().frameGeometry().size() - shown.window().size();
    const QSize room = shown.window().screen()->availableGeometry().size() - frame;
    int largest = 1;
    while (largest < 4 && (client * (largest + 1)).width() <= room.width() &&
           (client * (largest + 1)).height() <= room.height()) {
        ++largest;
    }
    for (int zoom = 1; zoom <= largest; ++zoom) {
        if (zoom > 1) {
            shown.key(Qt::Key_Plus, Qt::ControlModifier);
        }
        ASSERT_EQ(form.zoom, zoom);
        EXPECT_EQ(shown.window().size(), client * zoom);
        EXPECT_EQ(shown.widgetOf(form.plocha).geometry(),
                  QRect(32 * zoom, 0, 393 * zoom, 233 * zoom));
        const int column = 2 + 3 * zoom;
        window.clickCell(column, 4);
        ASSERT_EQ(form.model.totalTiles, zoom) << "zoom " << zoom;
        const layout::TTile* last = form.model.layer(1)->tiles;
        while (last->next != nullptr) {
            last = last->next;
        }
        EXPECT_EQ(std::make_pair(int{last->x}, int{last->y}), std::make_pair(column, 4))
            << "zoom " << zoom;
        shown.click(*form.model.layer(1)->selectButton); // redrawn without the cursor frame
        EXPECT_EQ(settledDifferences(shown, form.plocha, form.plocha.picture()), "")
            << "zoom " << zoom;
    }
    shown.key(Qt::Key_Plus, Qt::ControlModifier); // no further than 4, nor off the screen
    EXPECT_EQ(form.zoom, largest);
    if (largest < 4) {
        EXPECT_THAT(form.lastOutcome(), HasSubstr("Zvetseni " + std::to_string(largest + 1) +
                                                  "x se na obrazovku nevejde"));
        EXPECT_LE(shown.window().frameGeometry().width(),
                  shown.window().screen()->availableGeometry().width());
    }
    shown.key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(shown.window().size(), client * std::max(largest - 1, 1));
    shown.key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(shown.window().size(), client);
    EXPECT_EQ(settledDifferences(shown, form.plocha, form.plocha.picture()), "");
}

// An unsolvable layout: the live check names the reason on the status line and the board, on
// screen, frames the tiles involved in the mark colour; the next edit takes the frames away.
TEST(EditorMarks, ShowsTheMarkedTilesOfAnUnsolvableLayout) {
    ShownEditor window;
    editor::TForm1& form = window.form();
    // A tile and one stacked on it: only one tile is ever free at the start.
    window.clickCell(5, 5);
    window.shown.key(Qt::Key_2);
    window.clickCell(5, 5);
    ASSERT_EQ(form.model.totalTiles, 2);
    ASSERT_TRUE(window.settled());
    const editor::LiveCheckState& check = form.liveCheck();
    ASSERT_EQ(check.status, editor::LiveCheckStatus::done);
    EXPECT_FALSE(check.result.clearable);
    ASSERT_TRUE(check.result.explanation.has_value());
    // The reason comes first on the outcome line, visible without a hint.
    EXPECT_TRUE(window.outcomeLine().text().startsWith(
        QString::fromStdString("nelze vyresit: " + check.result.explanation->sentence)))
        << window.outcomeLine().text().toStdString();
    ASSERT_FALSE(form.markedTiles().empty());

    // Each marked tile's frame: its left edge, two pixels outside the thin outline, is white
    // on the screen at the middle of the tile's height.
    const QImage shown = window.shown.shownPixels(form.plocha);
    EXPECT_EQ(settledDifferences(window.shown, form.plocha, form.plocha.picture()), "");
    const double scale = window.shown.scale();
    auto shownAt = [&](int x, int y) {
        return shown.pixel(static_cast<int>(std::floor((x + 0.5) * scale)),
                           static_cast<int>(std::floor((y + 0.5) * scale))) |
               0xff000000u;
    };
    for (const solver::TilePlace& mark : form.markedTiles()) {
        const int shift = editor::layerShiftOf(mark.layer);
        const int left = (mark.x - 1) * 13 - 1 + shift - 2;
        const int middle = (mark.y - 1) * 13 - shift + 13;
        EXPECT_EQ(shownAt(left, middle), 0xff000000u | editor::kMarkColour)
            << "tile " << mark.layer << " (" << mark.x << ", " << mark.y << ")";
    }

    // The reason wraps on the outcome line, which grows below the board, so it is read whole:
    // every line of it lies inside the label, the board keeps its size and place.
    QLabel& outcome = window.outcomeLine();
    const QFontMetrics metrics(outcome.font());
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, outcome.width(), 1000), Qt::TextWordWrap, outcome.text());
    EXPECT_TRUE(outcome.wordWrap());
    EXPECT_GT(wrapped.height(), metrics.lineSpacing()) << "the reason takes more than a line";
    EXPECT_LE(wrapped.height(), outcome.height()) << outcome.text().toStdString();
    EXPECT_EQ(outcome.geometry().bottom() + 1, window.shown.window().height());
    EXPECT_GT(window.shown.window().height(), 269);
    EXPECT_EQ(window.shown.widgetOf(form.plocha).geometry(),
              QRect(editor::kBoardLeft, 0, 393, 233));
    EXPECT_EQ(window.statusLine().geometry().top(), 233);

    // Undone back to the empty layout, no tile is left to mark: the frames are gone, and the
    // window has its start size again.
    window.shown.key(Qt::Key_Z, Qt::ControlModifier);
    window.shown.key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(form.model.totalTiles, 0);
    ASSERT_TRUE(window.settled());
    EXPECT_TRUE(form.markedTiles().empty());
    EXPECT_TRUE(waitFor([&] { return window.shown.window().size() == QSize(425, 269); }))
        << window.shown.window().height();
    EXPECT_EQ(outcome.height(), editor::kStatusLineHeight);
    const QImage after = window.shown.shownPixels(form.plocha);
    int white = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            white += (after.pixel(x, y) | 0xff000000u) == (0xff000000u | editor::kMarkColour);
        }
    }
    EXPECT_EQ(white, 0);
}

// The save dialog asks nothing itself: replacing another existing file is the editor's one
// question. After a save refused for its folder, the next dialog opens in the program
// directory again, not in the refused folder.
TEST(EditorDialogs, AskOnceBeforeReplacingAndStartAgainInTheProgramDirectory) {
    ShownEditor window;
    editor::TForm1& form = window.form();
    const std::filesystem::path program = window.editor.programDirectory.path();
    const QString programFolder = QString::fromStdString(program.string());
    TempDir elsewhere;
    window.clickCell(3, 3);
    window.clickCell(7, 3);
    ASSERT_EQ(form.model.totalTiles, 2);

    ModalScript refused({[&](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        EXPECT_EQ(dialog.directory().absolutePath(), programFolder);
        typeFileName(dialog, elsewhere / "plan.mjo");
    }});
    window.shown.click(form.ulozit);
    ASSERT_EQ(refused.answered(), 1);
    EXPECT_EQ(form.caption, layoutfile::kForeignFolder);
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "plan.mjo"));

    writeBytes(program / "jiny.mjo", "manual=1");
    std::vector<std::string> asked;
    ModalScript replacing({[&](QWidget& modal) {
                               auto& dialog = dynamic_cast<QFileDialog&>(modal);
                               EXPECT_EQ(dialog.directory().absolutePath(), programFolder);
                               typeFileName(dialog, program / "jiny.mjo");
                           },
                           [&](QWidget& modal) {
                               auto& box = dynamic_cast<QMessageBox&>(modal);
                               asked.push_back(box.text().toStdString());
                               box.button(QMessageBox::No)->click();
                           }});
    window.shown.click(form.ulozit);
    EXPECT_EQ(replacing.answered(), 2);
    EXPECT_EQ(asked, std::vector<std::string>{editor::replaceQuestion(program / "jiny.mjo")});
    EXPECT_EQ(readBytes(program / "jiny.mjo"), "manual=1");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A save whose search outlasts the delay shows the progress window with the editor's text;
// "Zrusit" ends the save with the caption that says so, and nothing is written. The search is
// made to outlast the delay by holding the work, after it, until the stop is requested.
TEST(EditorSave, ShowsTheProgressWindowAndCancelsTheSave) {
    ShownEditor window;
    editor::TForm1& form = window.form();
    const std::filesystem::path program = window.editor.programDirectory.path();
    window.clickCell(3, 3);
    window.clickCell(7, 3);
    ASSERT_EQ(form.model.totalTiles, 2);
    const auto shown = form.runInBackground;
    ASSERT_TRUE(shown);
    form.runInBackground = [shown](const std::string& text, int delayMs,
                                   const std::function<void(std::stop_token)>& work) {
        return shown(text, delayMs, [&work](std::stop_token stop) {
            work(stop);
            std::mutex mutex;
            std::condition_variable_any wake;
            std::unique_lock lock(mutex);
            wake.wait(lock, stop, [] { return false; });
        });
    };
    QString text;
    ModalScript script({[&](QWidget& modal) {
                            typeFileName(dynamic_cast<QFileDialog&>(modal), program / "plan.mjo");
                        },
                        [&](QWidget& modal) {
                            EXPECT_EQ(modal.objectName(), QString("prubeh"));
                            text = modal.findChild<QLabel*>()->text();
                            modal.findChild<QPushButton*>()->click();
                        }});
    window.shown.click(form.ulozit);
    EXPECT_EQ(script.answered(), 2);
    EXPECT_EQ(text.toStdString(), editor::kSearchingText);
    EXPECT_EQ(form.caption, editor::kSaveCancelled);
    EXPECT_FALSE(std::filesystem::exists(program / "plan.mjo"));
    EXPECT_EQ(window.shown.window().windowTitle(), QString(editor::kSaveCancelled));
}

} // namespace
} // namespace tilvard::testing
