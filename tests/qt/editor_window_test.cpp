#include "app/window_jobs.h"
#include "editor/editor_fixture.h"
#include "os/errors.h"
#include "ui/qt/font_mapping.h"
#include "ui/qt/speed_button_widget.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QMessageBox>
#include <QTest>

namespace tilvard::testing {
namespace {

using ui::qt::SpeedButtonWidget;

// The editor's main window, shown as the editor job shows it, on a temporary program
// directory.
struct EditorWindow {
    explicit EditorWindow(bool info = false) {
        if (info) {
            app::makeInfoWindow(form());
        }
        shown = std::make_unique<ShownWindow>(
            form(), ui::qt::WindowOptions{editor.programDirectory.path(),
                                          [this] { return form().FormClose(); }});
    }

    editor::TForm1& form() { return *editor.form; }
    SpeedButtonWidget& button(const ui::SpeedButton& control) {
        return dynamic_cast<SpeedButtonWidget&>(shown->widgetOf(control));
    }
    ui::SpeedButton& selectButton(int layer) { return *editor.layer(layer).selectButton; }
    ui::SpeedButton& hideToggle(int layer) { return *editor.layer(layer).hideToggle; }
    // The blink keeps running, so the screen is compared once it has caught up.
    std::string boardDifferences() {
        return settledDifferences(*shown, form().plocha, form().plocha.picture());
    }
    // Counts the blink timer's ticks, keeping what they do.
    void countBlinks() {
        auto blink = form().casovani.onTimer;
        form().casovani.onTimer = [this, blink] {
            ++blinks;
            blink();
        };
    }

    EditorFixture editor;
    std::unique_ptr<ShownWindow> shown;
    int blinks = 0;
};

TEST(EditorWindow, ShowsTheBoardPixelForPixelAfterCreation) {
    EditorWindow window;
    const QImage shown = window.shown->shownPixels(window.form().plocha);
    // The 393 x 233 board shows the top-left part of the 416 x 260 bitmap.
    EXPECT_EQ(shown.size(), QSize(393, 233) * window.shown->scale());
    EXPECT_EQ(window.boardDifferences(), "");
    EXPECT_EQ(window.shown->window().windowTitle(), QString(editor::kCreditLine));
    // The status line and the outcome line lie below the specified 425 x 233 area.
    EXPECT_EQ(window.shown->window().size(), QSize(425, 233 + 2 * editor::kStatusLineHeight));
}

// A click on the last pixel of the board, at any screen scale, places the tile whose cell is
// under the pointer and shows it there: the board fills its area, with no band in which a
// click would place a tile that is not drawn.
TEST(EditorWindow, PlacesATileOnlyWhereTheBoardShowsIt) {
    EditorWindow window;
    editor::TForm1& form = window.form();
    const QPoint corner(form.plocha.width - 1, form.plocha.height - 1);
    window.shown->move(form.plocha, corner - QPoint(20, 20));
    window.shown->move(form.plocha, corner);
    window.shown->click(form.plocha, corner);
    ASSERT_EQ(form.model.totalTiles, 1);
    const layout::TTile& tile = *form.model.layer(1)->tiles;
    // Layer 1 is shifted by 2 pixels; cells are 13 pixels.
    EXPECT_EQ(tile.x, (corner.x() - 2) / 13 + 1);
    EXPECT_EQ(tile.y, corner.y() / 13 + 1);
    form.casovani.enabled = false;
    window.shown->click(window.selectButton(1)); // redrawn without the cursor frame
    EXPECT_EQ(window.boardDifferences(), "");
    // The tile's left edge lies on the last columns the screen shows, drawn there.
    const int leftEdge = (tile.x - 1) * 13 + 2;
    EXPECT_LT(leftEdge, form.plocha.width);
    EXPECT_NE(form.plocha.picture().pixel(leftEdge, form.plocha.height - 2), ui::clBlack);
}

TEST(EditorWindow, BlinksTheCursorFrameWithTheRealTimer) {
    EditorWindow window;
    window.countBlinks();
    QTimer* blink = window.shown->window().timerFor(window.form().casovani);
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->isActive());
    EXPECT_EQ(blink->interval(), 127); // add mode

    // The frame at cell (1, 1) covers board pixel (10, 10): white while shown, black while off.
    for (int tick = 1; tick <= 2; ++tick) {
        ASSERT_TRUE(waitFor([&] { return window.blinks >= tick; }));
        // The screen follows the bitmap, and the bitmap follows the blink.
        EXPECT_EQ(window.boardDifferences(), "") << "tick " << tick;
        const ui::Colour expected = window.form().cursorShown ? ui::clWhite : ui::clBlack;
        EXPECT_EQ(window.form().plocha.picture().pixel(10, 10), expected) << "tick " << tick;
    }
}

TEST(EditorWindow, MirrorsTheModeButtonsAndTheBlinkInterval) {
    EditorWindow window;
    editor::TForm1& form = window.form();
    QTimer* blink = window.shown->window().timerFor(form.casovani);
    EXPECT_FALSE(window.button(form.pridejKostku).showsEnabled());
    EXPECT_TRUE(window.button(form.uberKostku).showsEnabled());
    EXPECT_FALSE(window.button(form.ulozit).showsEnabled());
    EXPECT_TRUE(window.button(form.nacist).showsEnabled());

    window.shown->click(form.uberKostku); // remove mode
    EXPECT_EQ(blink->interval(), 255);
    EXPECT_TRUE(window.button(form.pridejKostku).showsEnabled());
    EXPECT_FALSE(window.button(form.uberKostku).showsEnabled());

    window.shown->click(form.uberKostku); // disabled now: nothing happens
    EXPECT_EQ(blink->interval(), 255);
    window.shown->click(form.pridejKostku);
    EXPECT_EQ(blink->interval(), 127);
    EXPECT_FALSE(window.button(form.pridejKostku).showsEnabled());
}

TEST(EditorWindow, SelectsAndHidesLayersThroughTheirButtons) {
    EditorWindow window;
    EXPECT_FALSE(window.button(window.selectButton(1)).showsEnabled());
    EXPECT_TRUE(window.button(window.selectButton(1)).showsFlat());
    for (int layer = 2; layer <= 7; ++layer) {
        EXPECT_TRUE(window.button(window.selectButton(layer)).showsEnabled()) << layer;
        EXPECT_FALSE(window.button(window.selectButton(layer)).showsFlat()) << layer;
        EXPECT_FALSE(window.button(window.hideToggle(layer)).showsFlat()) << layer;
    }

    window.shown->click(window.selectButton(3));
    EXPECT_EQ(window.form().model.currentLayer->number, 3);
    EXPECT_TRUE(window.button(window.selectButton(3)).showsFlat());
    EXPECT_FALSE(window.button(window.selectButton(3)).showsEnabled());
    EXPECT_FALSE(window.button(window.selectButton(1)).showsFlat());
    EXPECT_TRUE(window.button(window.selectButton(1)).showsEnabled());

    window.shown->click(window.hideToggle(2));
    EXPECT_TRUE(window.button(window.hideToggle(2)).showsFlat());
    EXPECT_EQ(window.boardDifferences(), "");
}

TEST(EditorWindow, ShowsTheButtonsInTheReplacementFontAtTheirPixelHeights) {
    EditorWindow window;
    editor::TForm1& form = window.form();
    struct Case {
        const ui::SpeedButton* button;
        int pixels;
    };
    const Case cases[] = {
        {&form.pridejKostku, 27}, {&form.uberKostku, 27},        {&form.ulozit, 11},
        {&form.nacist, 11},       {&window.selectButton(1), 13}, {&window.selectButton(7), 13}};
    for (const Case& c : cases) {
        const QFontInfo shown(window.button(*c.button).font());
        EXPECT_EQ(shown.family(), QString(ui::qt::kSansSerifReplacement)) << c.button->name();
        EXPECT_EQ(shown.pixelSize(), c.pixels) << c.button->name();
    }
    EXPECT_EQ(window.button(form.ulozit).shownCaption(), QString("<<"));
    EXPECT_EQ(window.button(window.selectButton(5)).shownCaption(), QString("5"));
}

TEST(EditorWindow, InfoWindowTakesNoInputButKeepsBlinking) {
    EditorWindow info(true);
    EditorWindow editorWindow;
    editor::TForm1& form = info.form();
    info.countBlinks();
    EXPECT_FALSE(info.shown->window().isEnabled());
    EXPECT_EQ(info.shown->window().windowTitle(), QString("Tilvard, verze 1.02"));
    // It keeps the start size: no resize, no maximise button, unlike the editor's window.
    EXPECT_EQ(info.shown->window().minimumSize(), info.shown->window().maximumSize());
    EXPECT_FALSE(info.shown->window().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_NE(editorWindow.shown->window().minimumSize(),
              editorWindow.shown->window().maximumSize());
    EXPECT_TRUE(editorWindow.shown->window().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    info.shown->click(form.uberKostku);
    info.shown->click(info.selectButton(4));
    info.shown->click(form.plocha, {100, 100});
    EXPECT_EQ(form.casovani.interval, 127);
    EXPECT_EQ(form.model.currentLayer->number, 1);
    EXPECT_TRUE(waitFor([&] { return info.blinks >= 2; }));
    EXPECT_EQ(info.boardDifferences(), "");

    // The buttons look as creation left them, not greyed by the disabled window.
    for (const ui::SpeedButton* button : {&form.uberKostku, &form.nacist, &info.selectButton(2)}) {
        const ui::SpeedButton& same = button == &form.uberKostku ? editorWindow.form().uberKostku
                                      : button == &form.nacist   ? editorWindow.form().nacist
                                                                 : editorWindow.selectButton(2);
        EXPECT_EQ(info.shown->shownPixels(*button), editorWindow.shown->shownPixels(same))
            << button->name();
    }

    // The window manager's close button still closes it.
    QCloseEvent request;
    QApplication::sendEvent(info.shown->window().windowHandle(), &request);
    EXPECT_TRUE(info.shown->window().closed());
    EXPECT_FALSE(info.shown->window().isVisible());
}

TEST(EditorWindow, ReportsAHandlerFailureAndStaysUsable) {
    EditorWindow window;
    editor::TForm1& form = window.form();
    form.nacist.onClick = [](ui::SpeedButton&) {
        throw os::IoError("/hra/plan.mjo", "nelze otevrit: soubor nebo adresar neexistuje");
    };
    QString text;
    ModalScript script({[&](QWidget& modal) {
        text = dynamic_cast<QMessageBox&>(modal).text();
        dynamic_cast<QMessageBox&>(modal).accept();
    }});
    window.shown->click(form.nacist);
    EXPECT_EQ(text, QString("Soubor /hra/plan.mjo: nelze otevrit: soubor nebo adresar neexistuje"));
    EXPECT_TRUE(window.shown->window().isVisible());
    window.shown->click(form.uberKostku);
    EXPECT_EQ(form.casovani.interval, 255);
}

} // namespace
} // namespace tilvard::testing
