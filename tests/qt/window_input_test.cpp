#include "ui/image.h"
#include "ui/label.h"
#include "ui/qt/image_widget.h"
#include "ui/qt/message_boxes.h"
#include "ui/speed_button.h"
#include "ui/timer.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

namespace tilvard::testing {
namespace {

// A form with a board whose every pixel has its own colour, a button, a blank button (only
// its bevel), a status line and a timer; what reaches its handlers is logged.
struct InputForm : ui::Form {
    InputForm() {
        clientWidth = 120;
        clientHeight = 86;
        toolWindow = true;
        caption = "Vstupy";

        add(board).setBounds(30, 4, 40, 30);
        board.hint = "Plocha";
        board.setPicture(ui::Bitmap(50, 40)); // larger than the control: only 40 x 30 shows
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 50; ++x) {
                board.picture().pixel(x, y) = colourAt(x, y);
            }
        }
        board.onMouseDown = [this](int x, int y) { downs.emplace_back(x, y); };

        add(action).setBounds(0, 0, 25, 17);
        action.caption = "A";
        action.hint = "Provede akci";
        action.onClick = [this](ui::SpeedButton&) {
            log.push_back("action");
            if (onAction) {
                onAction();
            }
        };
        add(blank).setBounds(0, 40, 25, 25);
        blank.hint = "Prazdne tlacitko";

        add(status).setBounds(0, 70, 120, 16);
        status.text = "Kostek: 0";
        status.hint = "Stav rozlozeni";
        status.font.colour = ui::clRed;

        add(ticker);
        ticker.interval = 5;
        ticker.enabled = false;
        ticker.onTimer = [this] { ++ticks; };

        onKeyDown = [this](const ui::KeyPress& key) { keys.push_back(key); };
        onWheel = [this](int dx, int dy) { wheel.emplace_back(dx, dy); };
    }

    static ui::Colour colourAt(int x, int y) {
        return ui::rgb(static_cast<std::uint8_t>(5 * x), static_cast<std::uint8_t>(6 * y), 77);
    }

    ui::Image board{"board"};
    ui::SpeedButton action{"action"};
    ui::SpeedButton blank{"blank"};
    ui::Label status{"status"};
    ui::Timer ticker{"ticker"};

    std::function<void()> onAction;
    std::vector<std::string> log;
    std::vector<std::pair<int, int>> downs;
    std::vector<ui::KeyPress> keys;
    std::vector<std::pair<int, int>> wheel;
    int ticks = 0;
};

// Sets the zoom as the form would: from a handler, read back after the event.
void zoomTo(InputForm& form, ShownWindow& shown, int zoom) {
    form.onAction = [&form, zoom] { form.zoom = zoom; };
    shown.click(form.action);
    form.onAction = nullptr;
}

// A press at a position in the board widget's logical coordinates, which may lie between
// logical pixels (a device pixel at a fractional scale).
void pressAt(QWidget& board, QPointF position) {
    QMouseEvent press(QEvent::MouseButtonPress, position, board.mapToGlobal(position),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&board, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, position, board.mapToGlobal(position),
                        Qt::LeftButton, {}, {});
    QApplication::sendEvent(&board, &release);
}

// At every zoom, a press on any device pixel of the board (the pointer lies on device pixels)
// reaches the board at the bitmap pixel whose colour that device pixel shows; the last device
// row and column included, where a fractional scale used to leave an undrawn band.
TEST(WindowScale, APressReachesTheBitmapPixelDrawnUnderIt) {
    for (int zoom = 1; zoom <= 4; ++zoom) {
        InputForm form;
        ShownWindow shown(form);
        zoomTo(form, shown, zoom);
        QWidget& board = shown.widgetOf(form.board);
        const QImage pixels = shown.shownPixels(form.board);
        ASSERT_EQ(pictureDifferences(pixels, form.board.picture(), shown.scale()), "")
            << "zoom " << zoom;
        const double ratio = board.devicePixelRatioF();
        const std::vector<int> columns = {
            0, 1, 2, pixels.width() / 2, pixels.width() - 2, pixels.width() - 1};
        const std::vector<int> rows = {0, 1, pixels.height() / 3, pixels.height() - 1};
        for (int row : rows) {
            for (int column : columns) {
                form.downs.clear();
                pressAt(board, QPointF(column / ratio, row / ratio));
                ASSERT_EQ(form.downs.size(), 1u);
                const auto [x, y] = form.downs.front();
                EXPECT_EQ(pixels.pixel(column, row) | 0xff000000u,
                          0xff000000u | InputForm::colourAt(x, y))
                    << "zoom " << zoom << ", device pixel (" << column << ", " << row
                    << ") reached bitmap pixel (" << x << ", " << y << ")";
                EXPECT_TRUE(x >= 0 && x < 40 && y >= 0 && y < 30) << x << ", " << y;
            }
        }
    }
}

// A board of 100 x 72 pixels, its bitmap reaching a few pixels beyond, as the editor's does:
// many strips of device rows at every zoom.
struct LargeBoardForm : ui::Form {
    LargeBoardForm() {
        clientWidth = 110;
        clientHeight = 80;
        toolWindow = true;
        caption = "Plocha";
        add(board).setBounds(5, 4, 100, 72);
        board.setPicture(ui::Bitmap(103, 75));
        for (int y = 0; y < 75; ++y) {
            for (int x = 0; x < 103; ++x) {
                board.picture().pixel(x, y) = InputForm::colourAt(x % 50, y % 40);
            }
        }
    }
    ui::Image board{"board"};
};

// Small rectangles of the board change colour, one to three of them before the window paints,
// so that a paint covers several separate rectangles, any of them across the board's edges and
// the strips' borders. After every paint the screen shows the bitmap block for block, at every
// zoom; at scale 1 the screen holds what the window flushed, each paint over the ones before.
TEST(WindowScale, ShowsEveryChangeOfTheBoardAtEveryZoom) {
    std::mt19937 random(20);
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int zoom = 1; zoom <= 4; ++zoom) {
        LargeBoardForm form;
        ShownWindow shown(form);
        shown.window().deliver([&form, zoom] { form.zoom = zoom; });
        ASSERT_EQ(settledDifferences(shown, form.board, form.board.picture()), "")
            << "zoom " << zoom;
        for (int round = 0; round < 16; ++round) {
            for (int change = 0; change <= round % 3; ++change) {
                // The last round's change takes in the board's bottom-right corner.
                const int left = round == 15 ? 97 : between(-3, 102);
                const int top = round == 15 ? 69 : between(-3, 74);
                const int width = between(1, 24);
                const int height = between(1, 24);
                const auto colour = static_cast<ui::Colour>(between(0, 0xFFFFFF));
                shown.window().deliver([&form, left, top, width, height, colour] {
                    ui::Bitmap& picture = form.board.picture();
                    for (int y = std::max(top, 0); y < std::min(top + height, 75); ++y) {
                        for (int x = std::max(left, 0); x < std::min(left + width, 103); ++x) {
                            picture.pixel(x, y) = colour;
                        }
                    }
                });
            }
            ASSERT_EQ(settledDifferences(shown, form.board, form.board.picture()), "")
                << "zoom " << zoom << ", round " << round;
        }
    }
}

QRect zoomed(const ui::Control& control, int zoom) {
    return {control.left * zoom, control.top * zoom, control.width * zoom, control.height * zoom};
}

// The zoom scales the whole window by its factor: the window, every control's place, the board
// block for block, a button's bevel block for block, the status line's font; back at 1 it is
// as before.
TEST(WindowScale, ZoomScalesTheWholeWindowCrisply) {
    InputForm form;
    ShownWindow shown(form);
    const QImage blankAtOne = shown.shownPixels(form.blank);
    const double screenScale = shown.scale();
    for (int zoom : {2, 3, 4, 1}) {
        zoomTo(form, shown, zoom);
        EXPECT_EQ(shown.window().size(), QSize(120, 86) * zoom);
        EXPECT_EQ(shown.window().minimumSize(), QSize(120, 86) * zoom);
        for (const ui::Control* control :
             std::initializer_list<const ui::Control*>{&form.board, &form.action, &form.status}) {
            EXPECT_EQ(shown.widgetOf(*control).geometry(), zoomed(*control, zoom))
                << control->name() << " at zoom " << zoom;
        }
        EXPECT_EQ(shown.scale(), screenScale * zoom);
        EXPECT_EQ(
            pictureDifferences(shown.shownPixels(form.board), form.board.picture(), shown.scale()),
            "")
            << "zoom " << zoom;
        if (screenScale == 1 || screenScale == 2) {
            // The bevel at zoom z is the bevel at 1 with every pixel a z x z block.
            const QImage blank = shown.shownPixels(form.blank);
            EXPECT_EQ(blank, blankAtOne.scaled(blankAtOne.size() * zoom, Qt::IgnoreAspectRatio,
                                               Qt::FastTransformation))
                << "zoom " << zoom;
        }
        const auto& status = dynamic_cast<QLabel&>(shown.widgetOf(form.status));
        EXPECT_EQ(status.font().pixelSize(), 11 * zoom);
    }
    // Out of range: the nearest factor.
    zoomTo(form, shown, 9);
    EXPECT_EQ(shown.window().size(), QSize(120, 86) * 4);
    zoomTo(form, shown, 0);
    EXPECT_EQ(shown.window().size(), QSize(120, 86));
}

// Labels show their text in their font and colour and follow it after every event; every
// control's hint is its tooltip and is shown as one.
TEST(WindowControls, ShowsLabelsAndHints) {
    InputForm form;
    ShownWindow shown(form);
    auto& status = dynamic_cast<QLabel&>(shown.widgetOf(form.status));
    EXPECT_EQ(status.text(), QString("Kostek: 0"));
    EXPECT_EQ(status.geometry(), QRect(0, 70, 120, 16));
    auto redPixels = [&] {
        const QImage pixels = shown.shownPixels(form.status);
        int red = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const QColor colour = pixels.pixelColor(x, y);
                red += colour.red() > 150 && colour.green() < 90 && colour.blue() < 90 ? 1 : 0;
            }
        }
        return red;
    };
    EXPECT_GT(redPixels(), 10); // the text is drawn, in the label's colour

    form.onAction = [&form] {
        form.status.text = "Kostek: 2, sude; lze odebrat";
        form.status.font.colour = ui::clBlue;
        form.action.hint = "Jina napoveda";
    };
    shown.click(form.action);
    EXPECT_EQ(status.text(), QString("Kostek: 2, sude; lze odebrat"));
    EXPECT_EQ(redPixels(), 0);
    EXPECT_EQ(status.palette().color(QPalette::WindowText), QColor(0, 0, 255));

    for (const ui::Control* control : std::initializer_list<const ui::Control*>{
             &form.board, &form.action, &form.blank, &form.status}) {
        QWidget& widget = shown.widgetOf(*control);
        EXPECT_EQ(widget.toolTip().toStdString(), control->hint) << control->name();
        const QPoint inside(widget.width() / 2, widget.height() / 2);
        QHelpEvent help(QEvent::ToolTip, inside, widget.mapToGlobal(inside));
        QApplication::sendEvent(&widget, &help);
        EXPECT_TRUE(waitFor([&] { return QToolTip::isVisible(); })) << control->name();
        EXPECT_EQ(QToolTip::text().toStdString(), control->hint) << control->name();
        QToolTip::hideText();
    }
}

// Keys reach onKeyDown as the form's keys, through the window system; keys without a name, and
// keys with Alt, do not.
TEST(WindowInput, DeliversKeysAsTheFormsKeys) {
    using ui::Key;
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::optional<ui::KeyPress> expected;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Case cases[] = {
        {Qt::Key_O, ctrl, ui::KeyPress{Key::letterO, true, false}},
        {Qt::Key_S, ctrl, ui::KeyPress{Key::letterS, true, false}},
        {Qt::Key_Z, ctrl, ui::KeyPress{Key::letterZ, true, false}},
        {Qt::Key_Z, ctrlShift, ui::KeyPress{Key::letterZ, true, true}},
        {Qt::Key_Y, ctrl, ui::KeyPress{Key::letterY, true, false}},
        {Qt::Key_E, ctrl, ui::KeyPress{Key::letterE, true, false}},
        {Qt::Key_1, {}, ui::KeyPress{Key::digit1, false, false}},
        {Qt::Key_7, Qt::KeypadModifier, ui::KeyPress{Key::digit7, false, false}},
        {Qt::Key_Plus, Qt::ShiftModifier, ui::KeyPress{Key::plus, false, false}},
        {Qt::Key_Minus, {}, ui::KeyPress{Key::minus, false, false}},
        {Qt::Key_Plus, ctrl, ui::KeyPress{Key::plus, true, false}},
        {Qt::Key_Equal, ctrl, ui::KeyPress{Key::plus, true, false}},
        {Qt::Key_Minus, ctrl, ui::KeyPress{Key::minus, true, false}},
        {Qt::Key_0, ctrl, ui::KeyPress{Key::digit0, true, false}},
        {Qt::Key_Left, {}, ui::KeyPress{Key::left, false, false}},
        {Qt::Key_Right, {}, ui::KeyPress{Key::right, false, false}},
        {Qt::Key_Up, {}, ui::KeyPress{Key::up, false, false}},
        {Qt::Key_Down, Qt::ShiftModifier, ui::KeyPress{Key::down, false, true}},
        {Qt::Key_Home, {}, ui::KeyPress{Key::home, false, false}},
        {Qt::Key_F1, {}, ui::KeyPress{Key::f1, false, false}},
        {Qt::Key_A, ctrl, ui::KeyPress{Key::letterA, true, false}},
        {Qt::Key_C, ctrl, ui::KeyPress{Key::letterC, true, false}},
        {Qt::Key_X, ctrl, ui::KeyPress{Key::letterX, true, false}},
        {Qt::Key_V, ctrl, ui::KeyPress{Key::letterV, true, false}},
        {Qt::Key_X, {}, ui::KeyPress{Key::letterX, false, false}},
        {Qt::Key_M, Qt::ShiftModifier, ui::KeyPress{Key::letterM, false, true}},
        {Qt::Key_Delete, {}, ui::KeyPress{Key::deleteKey, false, false}},
        {Qt::Key_Escape, {}, ui::KeyPress{Key::escape, false, false}},
        {Qt::Key_Equal, {}, std::nullopt},
        {Qt::Key_B, ctrl, std::nullopt},
        {Qt::Key_O, Qt::AltModifier, std::nullopt},
    };
    InputForm form;
    ShownWindow shown(form);
    for (const Case& c : cases) {
        form.keys.clear();
        form.onKeyDown = [&form](const ui::KeyPress& key) {
            form.keys.push_back(key);
            form.status.text = "klavesa"; // shown after the key, as after any event
        };
        form.status.text.clear();
        shown.key(c.key, c.modifiers);
        const std::unique_ptr<char[]> keyName(QTest::toString(c.key));
        const std::string name = keyName.get();
        if (c.expected) {
            ASSERT_EQ(form.keys.size(), 1u) << name;
            EXPECT_EQ(form.keys.front(), *c.expected) << name;
            EXPECT_EQ(dynamic_cast<QLabel&>(shown.widgetOf(form.status)).text(),
                      QString("klavesa"));
        } else {
            EXPECT_TRUE(form.keys.empty()) << name;
        }
    }
}

void turnWheel(QWidget& over, QPoint angle, Qt::KeyboardModifiers modifiers = {}) {
    const QPointF inside(over.width() / 2.0, over.height() / 2.0);
    QWheelEvent event(inside, over.mapToGlobal(inside), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&over, &event);
}

// The wheel reaches onWheel in whole notches, from anywhere on the window: down and up, Shift
// for sideways, a sideways wheel, and small touchpad steps that add up to a notch.
TEST(WindowInput, DeliversTheWheelInWholeNotches) {
    struct Step {
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {"down", {{{0, -120}, {}}}, {{0, 1}}},
        {"up twice at once", {{{0, 240}, {}}}, {{0, -2}}},
        {"shift down is right", {{{0, -120}, Qt::ShiftModifier}}, {{1, 0}}},
        {"shift up is left", {{{0, 120}, Qt::ShiftModifier}}, {{-1, 0}}},
        {"sideways wheel left", {{{120, 0}, {}}}, {{-1, 0}}},
        {"touchpad steps", {{{0, -50}, {}}, {{0, -50}, {}}, {{0, -50}, {}}}, {{0, 1}}},
        {"small back and forth", {{{0, -60}, {}}, {{0, 60}, {}}}, {}},
    };
    for (const Case& c : cases) {
        InputForm form;
        ShownWindow shown(form);
        for (const Step& step : c.steps) {
            turnWheel(shown.widgetOf(form.board), step.angle, step.modifiers);
        }
        EXPECT_EQ(form.wheel, c.expected) << c.name;
    }
    InputForm form;
    ShownWindow shown(form);
    turnWheel(shown.window(), {0, -120});
    EXPECT_EQ(form.wheel, (std::vector<std::pair<int, int>>{{0, 1}}));
    form.wheel.clear();
    turnWheel(shown.widgetOf(form.status), {0, -120});
    EXPECT_EQ(form.wheel, (std::vector<std::pair<int, int>>{{0, 1}}));
}

// A function posted from another thread runs on the event loop, through the window's delivery
// (the window shows what it changed); one posted while a handler waits in a box runs after the
// handler; once the window has gone a posted function is dropped.
TEST(WindowThreads, RunsPostedFunctionsOnTheEventLoop) {
    InputForm form;
    auto shown = std::make_unique<ShownWindow>(form);
    const std::thread::id eventLoop = std::this_thread::get_id();
    std::atomic<int> ran = 0;
    bool onEventLoop = false;
    std::thread poster([&] {
        form.post([&] {
            onEventLoop = std::this_thread::get_id() == eventLoop;
            form.status.text = "Lze odebrat: ano";
            ++ran;
        });
    });
    poster.join();
    ASSERT_TRUE(waitFor([&] { return ran == 1; }));
    EXPECT_TRUE(onEventLoop);
    EXPECT_EQ(dynamic_cast<QLabel&>(shown->widgetOf(form.status)).text(),
              QString("Lze odebrat: ano"));

    // Posted while a handler asks a question: it waits for the handler's end.
    std::vector<std::string> order;
    form.onAction = [&] {
        std::thread([&] { form.post([&] { order.emplace_back("posted"); }); }).join();
        form.ask("Pokracovat?");
        order.emplace_back("handler");
    };
    ModalScript script({[](QWidget& modal) {
        QTest::qWait(50); // the posted function is on the event loop by now
        dynamic_cast<QMessageBox&>(modal).button(QMessageBox::Yes)->click();
    }});
    shown->click(form.action);
    EXPECT_TRUE(waitFor([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"handler", "posted"}));

    // Posted just before the window goes, and after: never run.
    form.post([&] { ++ran; });
    shown.reset();
    std::thread([&] { form.post([&] { ++ran; }); }).join();
    QTest::qWait(30);
    EXPECT_EQ(ran, 1);
}

// Work that waits for its stop token: the progress window appears after the delay with the
// text and "Zrusit"; meanwhile no event reaches the form, and "Zrusit" stops the work and makes
// the call return false.
TEST(WindowThreads, RunsBackgroundWorkUnderACancellableProgressWindow) {
    InputForm form;
    ShownWindow shown(form);
    form.ticker.enabled = true;
    shown.window().refresh();
    ASSERT_TRUE(waitFor([&] { return form.ticks > 0; }));

    std::optional<bool> finished;
    bool stopSeen = false;
    std::thread::id worker;
    int ticksDuringWork = -1;
    form.onAction = [&] {
        const int ticksBefore = form.ticks;
        finished = form.runWithProgress("Hledam reseni...", 50, [&](std::stop_token stop) {
            worker = std::this_thread::get_id();
            std::mutex mutex;
            std::condition_variable_any wake;
            std::unique_lock lock(mutex);
            wake.wait(lock, stop, [] { return false; });
            stopSeen = stop.stop_requested();
        });
        ticksDuringWork = form.ticks - ticksBefore;
    };
    QString text;
    QString button;
    ModalScript script({[&](QWidget& modal) {
        EXPECT_EQ(modal.objectName(), QString("prubeh"));
        text = modal.findChild<QLabel*>()->text();
        auto* cancel = modal.findChild<QPushButton*>();
        button = cancel->text();
        // The form's controls take no events meanwhile.
        shown.click(form.action);
        QTest::qWait(40);
        cancel->click();
    }});
    shown.click(form.action);
    ASSERT_TRUE(finished.has_value());
    EXPECT_FALSE(*finished);
    EXPECT_TRUE(stopSeen);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(text, QString("Hledam reseni..."));
    EXPECT_EQ(button, QString("Zrusit"));
    EXPECT_EQ(ticksDuringWork, 0);
    EXPECT_EQ(form.log, std::vector<std::string>{"action"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const int after = form.ticks;
    EXPECT_TRUE(waitFor([&] { return form.ticks > after; })); // the form's events go on
}

// Work done before the delay shows no window; work that outlasts it shows the window, which
// goes when the work is done; a failure of the work is reported like a handler's.
TEST(WindowThreads, ShowsTheProgressWindowOnlyForLongWorkAndReportsFailures) {
    struct Case {
        const char* name;
        int workMs;
        bool fails;
        bool windowShown;
    };
    const Case cases[] = {
        {"quick", 0, false, false},
        {"long", 250, false, true},
        {"failing", 0, true, false},
    };
    for (const Case& c : cases) {
        InputForm form;
        ShownWindow shown(form);
        std::optional<bool> finished;
        bool windowShown = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            windowShown = windowShown || (modal != nullptr && modal->objectName() == "prubeh");
        });
        watch.start();
        form.onAction = [&] {
            finished = form.runWithProgress("Hledam reseni...", 100, [&](std::stop_token) {
                std::this_thread::sleep_for(std::chrono::milliseconds(c.workMs));
                if (c.fails) {
                    throw std::runtime_error("Soubor plan.mjo: disk je plny");
                }
            });
        };
        QString failure;
        ModalScript script({[&](QWidget& modal) {
            if (auto* box = dynamic_cast<QMessageBox*>(&modal)) {
                failure = box->text();
                box->accept();
            }
        }});
        shown.click(form.action);
        EXPECT_EQ(windowShown, c.windowShown) << c.name;
        EXPECT_EQ(finished.has_value(), !c.fails) << c.name;
        EXPECT_TRUE(!finished || *finished) << c.name;
        EXPECT_EQ(failure, c.fails ? QString("Soubor plan.mjo: disk je plny") : QString())
            << c.name;
    }
}

// The information box: its title and text as given, line breaks kept, and an OK button.
TEST(WindowControls, ShowsAnInformationBox) {
    InputForm form;
    ShownWindow shown(form);
    form.onAction = [&] {
        ui::qt::showInformation(&shown.window(), "Napoveda", "Dvojklik: ...\nCtrl+Z: zpet");
    };
    QString title;
    QString text;
    ModalScript script({[&](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        EXPECT_EQ(box.objectName(), QString("informace"));
        title = box.windowTitle();
        text = box.text();
        box.button(QMessageBox::Ok)->click();
    }});
    shown.click(form.action);
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(title, QString("Napoveda"));
    EXPECT_EQ(text, QString("Dvojklik: ...\nCtrl+Z: zpet"));
}

// A text laid out in lines wider than half the screen keeps its lines: the box does not wrap
// them again where they fit on the screen.
TEST(WindowControls, AnInformationBoxKeepsTheTextsLines) {
    InputForm form;
    ShownWindow shown(form);
    // Wider than a box of half the screen leaves its text, at every scale of the suite.
    const QString line("  Ctrl+C - kopirovat, Ctrl+X - vyjmout, Ctrl+V - vlozit: nahled sleduje "
                       "kurzor, klik ho polozi (nejnizsi vrstvu na aktualni)");
    form.onAction = [&] {
        ui::qt::showInformation(&shown.window(), "Napoveda",
                                ("Klavesy:\n" + line + "\nF1").toStdString());
    };
    int labelWidth = 0;
    int lineWidth = 0;
    int screenWidth = 0;
    ModalScript script({[&](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        labelWidth = label->width();
        lineWidth = QFontMetrics(label->font()).horizontalAdvance(line);
        screenWidth = box.screen()->availableGeometry().width();
        box.button(QMessageBox::Ok)->click();
    }});
    shown.click(form.action);
    EXPECT_EQ(script.answered(), 1);
    // Up to three quarters of the screen.
    EXPECT_GE(labelWidth, std::min(lineWidth, screenWidth * 3 / 4)) << "a wrapped line";
}

// A text taller than the screen scrolls inside the box, which stays on the screen with its
// button; the whole text is there.
TEST(WindowControls, AnInformationBoxTallerThanTheScreenScrolls) {
    InputForm form;
    ShownWindow shown(form);
    QStringList lines;
    for (int i = 1; i <= 120; ++i) {
        lines << QString("radek %1 napovedy").arg(i);
    }
    const QString text = lines.join('\n');
    form.onAction = [&] {
        ui::qt::showInformation(&shown.window(), "Napoveda", text.toStdString());
    };
    QRect box;
    QRect button;
    QRect available;
    QString shownText;
    int scrolledHeight = 0;
    ModalScript script({[&](QWidget& modal) {
        auto& messageBox = dynamic_cast<QMessageBox&>(modal);
        box = messageBox.frameGeometry();
        QAbstractButton* ok = messageBox.button(QMessageBox::Ok);
        button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        available = messageBox.screen()->availableGeometry();
        shownText = messageBox.text();
        if (const auto* scroll = messageBox.findChild<QScrollArea*>()) {
            scrolledHeight = scroll->widget()->height() - scroll->viewport()->height();
        }
        ok->click();
    }});
    shown.click(form.action);
    EXPECT_EQ(script.answered(), 1);
    EXPECT_TRUE(available.contains(box)) << box.height() << " of " << available.height();
    EXPECT_TRUE(available.contains(button));
    EXPECT_EQ(shownText, text);
    EXPECT_GT(scrolledHeight, 0) << "the text is taller than the room it has";
}

} // namespace
} // namespace tilvard::testing
