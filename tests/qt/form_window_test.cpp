/*
 * Drives a real window, built from a small form, with mouse input, real timers and modal boxes,
 * and compares what it shows with the state of the form. Most tests follow one path: they store a
 * lambda in the form's `firstAction`, click the button `first`, and that handler changes the form
 * or opens a box. After the event the window takes over the changed captions, sizes, pictures,
 * buttons and timers, and the test reads them from the widgets. A `ModalScript` has to exist
 * before the click that opens a box, because the click returns only once the box is answered. The
 * log kept by the form shows which handlers ran and in what order.
 */
#include "os/errors.h"
#include "support/temp_dir.h"
#include "ui/file_dialog.h"
#include "ui/image.h"
#include "ui/qt/speed_button_widget.h"
#include "ui/speed_button.h"
#include "ui/timer.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <stdexcept>

namespace tilvard::testing {
namespace {

using ui::qt::SpeedButtonWidget;

// A small form with one of each kind of component, whose handlers write what reached them
// into a log.
struct RecordingForm : ui::Form {
    // Leaves the form complete before a window is made from it. The handlers capture `this`, so
    // the form must stay at its address for as long as they can be called.
    RecordingForm() {
        clientWidth = 120;
        clientHeight = 70;
        toolWindow = true;
        centredOnScreen = true;
        caption = "Zkusebni okno";

        // The board covers x 30 to 69 and y 4 to 33 of the form. The two buttons end at x 24, so
        // no click can land on both.
        add(board).setBounds(30, 4, 40, 30);
        board.cursor = ui::Cursor::Cross;
        board.setPicture(ui::Bitmap(50, 40)); // larger than the control: only 40 x 30 shows
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 50; ++x) {
                // Red tells the column and green the row, so a shifted or scaled picture cannot
                // pass for the right one. The largest values, 5 * 49 = 245 and 6 * 39 = 234, still
                // fit a byte.
                board.picture().pixel(x, y) =
                    ui::rgb(static_cast<std::uint8_t>(5 * x), static_cast<std::uint8_t>(6 * y), 77);
            }
        }
        // Makes one handler per event name. The name is kept as a bare pointer, which is enough
        // for the string literals passed below.
        auto record = [this](const char* what) {
            return [this, what](int x, int y) {
                log.push_back(std::string(what) + " " + std::to_string(x) + " " +
                              std::to_string(y));
            };
        };
        board.onMouseDown = record("down");
        board.onMouseMove = record("move");
        board.onMouseUp = record("up");

        add(first).setBounds(0, 0, 25, 17);
        first.caption = "A";
        first.onClick = [this](ui::SpeedButton&) {
            // Logged before the action runs, so a click leaves its entry even when the action
            // throws.
            log.push_back("first");
            // Calling an empty `std::function` would throw, and tests clear the action to get a
            // click that only logs.
            if (firstAction) {
                firstAction();
            }
        };
        add(second).setBounds(0, 20, 25, 17);
        second.caption = "B";
        second.onClick = [this](ui::SpeedButton&) { log.push_back("second"); };

        add(blink);
        // Stays off and without a handler until a test sets both, so timers do not disturb the
        // other tests.
        blink.enabled = false;
        blink.interval = 20;
        add(open).filter = "Mah Jongg (*.mjo)|*.mjo";
        add(save).filter = "Mah Jongg (*.mjo)|*.mjo";
    }

    ui::Image board{"board"};
    ui::SpeedButton first{"first"};
    ui::SpeedButton second{"second"};
    ui::Timer blink{"blink"};
    ui::OpenDialog open{"open"};
    ui::SaveDialog save{"save"};

    std::function<void()> firstAction; // what a click on "first" does besides logging
    std::vector<std::string> log;
};

// The cast to a reference throws `std::bad_cast` if the button is shown by another kind of widget,
// which fails the test at that point.
SpeedButtonWidget& buttonWidget(ShownWindow& shown, const ui::SpeedButton& button) {
    return dynamic_cast<SpeedButtonWidget&>(shown.widgetOf(button));
}

TEST(FormWindow, ShowsTheFormAsAFixedSizeCentredWindowWithItsCaption) {
    RecordingForm form;
    ShownWindow shown(form);
    QWidget& window = shown.window();
    EXPECT_EQ(window.size(), QSize(120, 70));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), QSize(120, 70));
    EXPECT_EQ(window.maximumSize(), QSize(120, 70));
    EXPECT_EQ(window.windowTitle(), QString("Zkusebni okno"));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The available area leaves out panels and docks. The whole frame is measured against its
    // centre, and the distance adds the horizontal and vertical offsets.
    const QRect screen = window.screen()->availableGeometry();
    // Logical pixels at a fractional screen scale round each way.
    EXPECT_LE((window.frameGeometry().center() - screen.center()).manhattanLength(),
              shown.wholeScale() ? 1 : 2);

    // The caption and size follow the form after an event.
    form.firstAction = [&form] {
        form.caption = "Novy titulek";
        form.clientWidth = 130;
    };
    shown.click(form.first);
    EXPECT_EQ(window.windowTitle(), QString("Novy titulek"));
    // The size limits have to move with the form: a maximum width still at 120 would hold the
    // window back from 130.
    EXPECT_EQ(window.size(), QSize(130, 70));
}

TEST(FormWindow, ShowsTheVisiblePartOfAnImagePixelForPixel) {
    RecordingForm form;
    ShownWindow shown(form);
    const QImage before = shown.shownPixels(form.board);
    // Screen pixels are counted here: at scale 2 the 40 x 30 control would give an 80 x 60 image.
    EXPECT_EQ(before.size(), QSize(40, 30) * shown.scale());
    EXPECT_EQ(pictureDifferences(before, form.board.picture(), shown.scale()), "");

    // A handler that paints a few pixels: the screen shows them after the event.
    form.firstAction = [&form] {
        ui::Canvas& canvas = form.board.canvas();
        // With the pen clear only the white fill is painted, without an outline.
        canvas.pen.style = ui::PenStyle::Clear;
        canvas.brush = {ui::BrushStyle::Solid, ui::clWhite};
        canvas.fillRectangle(3, 5, 9, 8);
        // The last pixel still visible in the 40 x 30 control. It is written straight into the
        // bitmap, so the refresh may not depend on canvas calls alone.
        form.board.picture().pixel(39, 29) = ui::clRed;
    };
    shown.click(form.first);
    EXPECT_EQ(
        pictureDifferences(shown.shownPixels(form.board), form.board.picture(), shown.scale()), "");
    EXPECT_EQ(shown.widgetOf(form.board).cursor().shape(), Qt::CrossCursor);
}

TEST(FormWindow, DeliversMouseEventsInBitmapPixelsAndFollowsADragOutside) {
    RecordingForm form;
    ShownWindow shown(form);
    shown.move(form.board, {5, 6});
    shown.press(form.board, {7, 8});
    // Coordinates count from the board's top-left corner and are not clamped while the button is
    // held, so negative values and values past its size reach the handlers.
    shown.move(form.board, {-12, 50}); // held outside the board and the window
    shown.move(form.board, {60, -3});
    shown.release(form.board, {61, -2});
    shown.move(form.board, {3, 3});
    // The pointer already rests at (3, 3), so this press logs no move of its own, whereas the
    // press at (7, 8) came from (5, 6) and logs one first. The right button is reported like the
    // left.
    shown.press(form.board, {3, 3}, Qt::RightButton);
    shown.release(form.board, {3, 3}, Qt::RightButton);
    // The window system moves the pointer to a press or a release first, as a mouse does.
    const std::vector<std::string> expected = {
        "move 5 6",   "move 7 8", "down 7 8", "move -12 50", "move 60 -3",
        "move 61 -2", "up 61 -2", "move 3 3", "down 3 3",    "up 3 3"};
    EXPECT_EQ(form.log, expected);
}

TEST(FormWindow, DeliversNoMouseEventsToADisabledImage) {
    RecordingForm form;
    // Set before the window exists, so this covers the state at creation rather than a later
    // change.
    form.board.enabled = false;
    ShownWindow shown(form);
    shown.move(form.board, {5, 6});
    shown.click(form.board, {7, 8});
    EXPECT_TRUE(form.log.empty());
}

TEST(FormWindow, ClicksOnlyEnabledButtonsAndMirrorsTheirStateAfterEveryEvent) {
    RecordingForm form;
    ShownWindow shown(form);
    SpeedButtonWidget& second = buttonWidget(shown, form.second);
    // Kept as the reference for the look before the changes below.
    const QImage raised = shown.shownPixels(form.second);
    EXPECT_EQ(second.shownCaption(), QString("B"));

    form.firstAction = [&form] {
        form.second.caption = "B2";
        form.second.enabled = false;
        form.second.flat = true;
        // A negative height gives the character height in pixels, so -20 must come out as a 20
        // pixel font.
        form.second.font.height = -20;
    };
    shown.click(form.first);
    EXPECT_FALSE(second.showsEnabled());
    EXPECT_TRUE(second.showsFlat());
    EXPECT_EQ(second.shownCaption(), QString("B2"));
    EXPECT_EQ(second.font().pixelSize(), 20);
    EXPECT_NE(shown.shownPixels(form.second), raised);

    shown.click(form.second); // disabled: no click
    // Changed outside any handler, so the next click on `first` is the event after which the
    // window takes it over. The action is cleared before that click, or it would disable the
    // button again.
    form.second.enabled = true;
    form.firstAction = nullptr;
    shown.click(form.first);
    EXPECT_TRUE(second.showsEnabled());
    shown.click(form.second);
    // Pressed on the button, released outside it: no click.
    shown.press(form.second, {5, 5});
    // The press alone must show the button down; the click is decided only at the release.
    EXPECT_TRUE(second.showsDown());
    // The button is 17 pixels high, so y 40 lies well below it.
    shown.release(form.second, {5, 40});
    EXPECT_FALSE(second.showsDown());
    // The two entries of `first` are the clicks that changed and refreshed the state. Only one of
    // the three attempts on `second` counts: the disabled click and the release outside leave
    // nothing.
    const std::vector<std::string> expected = {"first", "first", "second"};
    EXPECT_EQ(form.log, expected);
}

TEST(FormWindow, ShowsComponentsThatHandlersCreate) {
    RecordingForm form;
    ShownWindow shown(form);
    ui::SpeedButton* added = nullptr;
    form.firstAction = [&form, &added] {
        // The address is used after the handler has returned, so the component has to live on in
        // the form.
        added = &form.create<ui::SpeedButton>("added");
        // Starts at y 40, below `second`, which ends at y 36, so the new button is not covered.
        added->setBounds(0, 40, 20, 20);
        added->caption = "N";
        added->onClick = [&form](ui::SpeedButton&) { form.log.push_back("added"); };
    };
    shown.click(form.first);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(shown.widgetOf(*added).geometry(), QRect(0, 40, 20, 20));
    form.firstAction = nullptr;
    shown.click(*added);
    EXPECT_EQ(form.log.back(), "added");
}

TEST(FormWindow, DrivesTimersByTheirIntervalAndEnabledState) {
    RecordingForm form;
    ShownWindow shown(form);
    // The same driver is watched to the end of the test; changes to the form's timer have to reach
    // this object.
    QTimer* driver = shown.window().timerFor(form.blink);
    ASSERT_NE(driver, nullptr);
    EXPECT_FALSE(driver->isActive()); // disabled

    int ticks = 0;
    form.blink.onTimer = [&] {
        ++ticks;
        // Each tick changes another pixel of the top row, and the remainder keeps it within the 40
        // visible columns. The comparison after the last tick then shows that ticks refresh the
        // screen as clicks do.
        form.board.picture().pixel(ticks % 40, 0) = ui::clWhite;
        if (ticks == 4) {
            form.blink.enabled = false; // takes effect after this tick
        }
    };
    form.firstAction = [&form] {
        form.blink.enabled = true;
        // Replaces the interval of 20 in the same handler that enables the timer, so both changes
        // must arrive together.
        form.blink.interval = 15;
    };
    shown.click(form.first);
    EXPECT_TRUE(driver->isActive());
    EXPECT_EQ(driver->interval(), 15);
    EXPECT_TRUE(waitFor([&] { return ticks == 4; }));
    EXPECT_FALSE(driver->isActive());
    // Four intervals of 15 ms, long enough for a tick that should no longer come to be counted.
    QTest::qWait(60);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(
        pictureDifferences(shown.shownPixels(form.board), form.board.picture(), shown.scale()), "");

    // No handler or no interval: the timer does not run.
    form.firstAction = [&form] {
        form.blink.enabled = true;
        // A running `QTimer` with interval 0 fires on every pass of the event loop, so zero has to
        // stop it instead of being handed on.
        form.blink.interval = 0;
    };
    shown.click(form.first);
    EXPECT_FALSE(driver->isActive());
    form.firstAction = [&form] {
        // The timer is still enabled and has a usable interval again, so the missing handler alone
        // must keep it stopped.
        form.blink.interval = 25;
        form.blink.onTimer = nullptr;
    };
    shown.click(form.first);
    EXPECT_FALSE(driver->isActive());
}

// The cases go from the program's own error types, through a plain standard exception, to a thrown
// `int`, which does not derive from `std::exception` and gets only a general text.
TEST(FormWindow, ReportsAFailureInAnyHandlerAndStaysUsable) {
    struct Case {
        std::function<void()> fail;
        std::vector<std::string> shownParts;
    };
    const Case cases[] = {
        {[] { throw os::IoError("/data/hra/plan.mjo", "nelze cist: pristup odepren"); },
         {"/data/hra/plan.mjo", "pristup odepren"}},
        {[] { throw os::ConversionError("/data/hra/plan.mjo", "1x"); },
         {"/data/hra/plan.mjo", "'1x'"}},
        {[] { throw std::runtime_error("Soubor extdat.txt: disk je plny"); },
         {"Soubor extdat.txt: disk je plny"}},
        {[] { throw 42; }, {"Neocekavana chyba"}},
    };
    for (const Case& c : cases) {
        RecordingForm form;
        ShownWindow shown(form);
        form.firstAction = [&form, &c] {
            // Set before the throw, to show that a failure does not hold back changes already
            // made.
            form.caption = "Pred chybou";
            c.fail();
        };
        QString title;
        QString text;
        // The texts are copied out while the box is open, since they are checked only after the
        // click has returned.
        ModalScript script({[&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            title = box.windowTitle();
            text = box.text();
            EXPECT_EQ(box.objectName(), QString("chyba"));
            box.button(QMessageBox::Ok)->click();
        }});
        shown.click(form.first);
        // Exactly one box per failure.
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(title, QString("Chyba"));
        for (const std::string& part : c.shownParts) {
            EXPECT_TRUE(text.contains(QString::fromStdString(part))) << text.toStdString();
        }
        // What the handler changed before it failed is shown; the window goes on.
        EXPECT_EQ(shown.window().windowTitle(), QString("Pred chybou"));
        EXPECT_TRUE(shown.window().isVisible());
        form.firstAction = nullptr;
        shown.click(form.first);
        shown.click(form.board, {1, 2});
        // The second "first" comes from the click after the failure. The click on the board adds a
        // move before its press and release.
        const std::vector<std::string> expected = {"first", "first", "move 1 2", "down 1 2",
                                                   "up 1 2"};
        EXPECT_EQ(form.log, expected);
    }
}

TEST(FormWindow, ReportsAFailingTimerAndKeepsItRunning) {
    RecordingForm form;
    ShownWindow shown(form);
    int ticks = 0;
    form.blink.onTimer = [&] {
        // Only the first tick throws, so the single answer in the script is enough, and the later
        // ticks prove that the timer went on.
        if (++ticks == 1) {
            throw os::IoError("/data/hra/extdat.txt", "nelze zapsat");
        }
    };
    QString text;
    ModalScript script({[&](QWidget& modal) {
        text = dynamic_cast<QMessageBox&>(modal).text();
        dynamic_cast<QMessageBox&>(modal).accept();
    }});
    form.firstAction = [&form] { form.blink.enabled = true; };
    shown.click(form.first);
    EXPECT_TRUE(waitFor([&] { return ticks >= 3; }));
    EXPECT_EQ(text, QString("Soubor /data/hra/extdat.txt: nelze zapsat"));
}

// A tick that comes while a handler waits in a box it opened is dropped: the handler's work
// is never interleaved with another handler's.
TEST(FormWindow, RunsOneHandlerAtATime) {
    RecordingForm form;
    ShownWindow shown(form);
    int ticks = 0;
    form.blink.onTimer = [&] { ++ticks; };
    form.blink.interval = 5;
    form.blink.enabled = true;
    // Starts at -1 so that a handler that never got past the question cannot pass the check for 0.
    int ticksWhileAsking = -1;
    form.firstAction = [&] {
        const int before = ticks;
        // Events go on being processed while the question is open, so the timer keeps firing
        // although the handler has not returned.
        form.ask("Pokracovat?");
        ticksWhileAsking = ticks - before;
    };
    ModalScript script({[](QWidget& modal) {
        // At an interval of 5 ms, 80 ms leave room for up to 16 ticks, none of which may reach the
        // handler.
        QTest::qWait(80); // the timer fires several times meanwhile
        dynamic_cast<QMessageBox&>(modal).button(QMessageBox::No)->click();
    }});
    shown.click(form.first);
    EXPECT_EQ(ticksWhileAsking, 0);
    // Ticks are dropped only while the box is open; counting from here shows that they are
    // delivered again afterwards.
    const int after = ticks;
    EXPECT_TRUE(waitFor([&] { return ticks > after; }));
}

TEST(FormWindow, AsksYesNoQuestionsInCzech) {
    struct Case {
        const char* answer; // the button pressed, or "Escape"
        bool expected;
    };
    const Case cases[] = {{"Ano", true}, {"Ne", false}, {"Escape", false}};
    for (const Case& c : cases) {
        RecordingForm form;
        ShownWindow shown(form);
        // Starts as the opposite of the expected answer, so the test fails if the handler never
        // assigns it.
        bool answer = !c.expected;
        form.firstAction = [&] { answer = form.ask("Rozlozeni neni ulozene. Zavrit?"); };
        ModalScript script({[&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            EXPECT_EQ(box.objectName(), QString("otazka"));
            EXPECT_EQ(box.text(), QString("Rozlozeni neni ulozene. Zavrit?"));
            EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString("Ano"));
            EXPECT_EQ(box.button(QMessageBox::No)->text(), QString("Ne"));
            // No is the default, so pressing Enter without reading does not agree to the question.
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
            if (std::string(c.answer) == "Escape") {
                QTest::keyClick(&box, Qt::Key_Escape);
            } else {
                // The button is found by the text the user sees, which ties each Czech caption to
                // the answer it gives.
                for (QAbstractButton* button : box.buttons()) {
                    if (button->text() == c.answer) {
                        button->click();
                    }
                }
            }
        }});
        shown.click(form.first);
        EXPECT_EQ(script.answered(), 1) << c.answer;
        EXPECT_EQ(answer, c.expected) << c.answer;
    }
}

// A choice among several items (the maps of a file): the list, and the item picked or none.
TEST(FormWindow, LetsTheUserPickOneItemOfAList) {
    const std::vector<std::string> items = {"Most", "Rada", "Zelva"};
    for (const bool accept : {true, false}) {
        RecordingForm form;
        ShownWindow shown(form);
        // Matches neither outcome, index 1 or no value, so a choice that never comes back is
        // noticed.
        std::optional<std::size_t> picked = 7;
        form.firstAction = [&] { picked = form.choose("Ktere nacist?", items); };
        ModalScript script({[&](QWidget& modal) {
            auto& box = dynamic_cast<QInputDialog&>(modal);
            EXPECT_EQ(box.objectName(), QString("vyber"));
            EXPECT_EQ(box.labelText(), QString("Ktere nacist?"));
            EXPECT_EQ(box.comboBoxItems(), (QStringList{"Most", "Rada", "Zelva"}));
            EXPECT_EQ(box.textValue(), QString("Most"));
            // Chosen in both rounds: when the box is then rejected, the selection must not leak
            // into the result.
            box.setTextValue(QStringLiteral("Rada"));
            accept ? box.accept() : box.reject();
        }});
        shown.click(form.first);
        EXPECT_EQ(script.answered(), 1);
        // The result is the zero-based position in the list: "Rada" is the second item, hence 1.
        EXPECT_EQ(picked, accept ? std::optional<std::size_t>(1) : std::nullopt);
    }
}

// The file dialogs: Qt's filter form, the folder they start in, the chosen name handed back.
class FileDialogs : public ::testing::Test {
protected:
    // Runs the dialog from a click, answering it with `answer`; returns what execute() said.
    bool runDialog(ui::FileDialog& dialog, ModalScript::Answer answer) {
        bool chosen = false;
        // The action refers to locals of this call and is valid only until it returns. The next
        // call replaces it before clicking again.
        form.firstAction = [&] { chosen = dialog.execute(); };
        ModalScript script({std::move(answer)});
        shown.click(form.first);
        EXPECT_EQ(script.answered(), 1);
        return chosen;
    }

    TempDir programDirectory;
    TempDir elsewhere;
    RecordingForm form;
    // Declared last because it is built from the form and the directory above. Members are
    // destroyed in reverse order, so the window goes before both.
    ShownWindow shown{form, {programDirectory.path(), nullptr}};
};

QString qtPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

TEST_F(FileDialogs, OpenStartsInTheProgramDirectoryWithTheFilter) {
    // The dialog accepts only existing files, so the file has to be there before its name is
    // typed.
    writeBytes(programDirectory / "plan.mjo", "manual=1");
    const bool chosen = runDialog(form.open, [&](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        EXPECT_EQ(dialog.objectName(), QString("open"));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Mah Jongg (*.mjo)"});
        EXPECT_EQ(dialog.directory().absolutePath(), qtPath(programDirectory.path()));
        typeFileName(dialog, programDirectory / "plan.mjo");
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(form.open.fileName, (programDirectory / "plan.mjo").string());
}

// The file list shows whole names, sizes and dates; the save dialog leaves the question of
// replacing a file to the form.
TEST_F(FileDialogs, ShowTheFileListReadablyAndLeaveOverwritingToTheForm) {
    const std::string longName = "rozlozeni-velka-pyramida-se-zdmi.mjo";
    writeBytes(programDirectory / longName, std::string(300000, 'x'));
    // Both dialogs go through the same checks, so neither can differ in its list or in how it
    // treats overwriting.
    for (ui::FileDialog* dialog : std::initializer_list<ui::FileDialog*>{&form.open, &form.save}) {
        runDialog(*dialog, [&](QWidget& modal) {
            auto& box = dynamic_cast<QFileDialog&>(modal);
            EXPECT_TRUE(box.testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_TRUE(box.testOption(QFileDialog::DontConfirmOverwrite));
            // The object name of the detailed list inside Qt's own dialog. A native dialog would
            // have no such child, hence the option checked above.
            auto* list = box.findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(list, nullptr);
            // Qt's file system model reads the folder in the background, so the rows appear some
            // time after the dialog opens.
            ASSERT_TRUE(waitFor([&] { return list->model()->rowCount(list->rootIndex()) > 0; }));
            const QModelIndex row = list->model()->index(0, 0, list->rootIndex());
            const QFontMetrics metrics(list->font());
            // Name, size, type and date, the four columns of Qt's file system model.
            for (int column = 0; column < 4; ++column) {
                const QModelIndex cell = row.siblingAtColumn(column);
                const QString text = cell.data().toString();
                // The text and the name's icon fit the column.
                const int needed =
                    metrics.horizontalAdvance(text) + (column == 0 ? list->iconSize().width() : 0);
                // Strictly wider than the text, as a column without spare room would cut it short.
                EXPECT_GT(list->header()->sectionSize(column), needed)
                    << dialog->name() << ": column " << column << " '" << text.toStdString() << "'";
                EXPECT_FALSE(list->isColumnHidden(column));
                // ... and the list shows it without scrolling.
                EXPECT_LE(list->header()->sectionViewportPosition(column) + needed,
                          list->viewport()->width())
                    << dialog->name() << ": column " << column;
            }
            EXPECT_EQ(row.data().toString().toStdString(), longName);
            box.reject();
        });
    }
}

TEST_F(FileDialogs, CancelKeepsTheFileName) {
    form.open.fileName = "dřívější.mjo";
    const bool chosen =
        runDialog(form.open, [](QWidget& modal) { dynamic_cast<QFileDialog&>(modal).reject(); });
    // The name in the form may change only when the dialog is accepted.
    EXPECT_FALSE(chosen);
    EXPECT_EQ(form.open.fileName, "dřívější.mjo");
}

// A name with a folder opens the dialog in that folder, and a bare name opens it in the program
// directory. In both cases the file name is already selected.
TEST_F(FileDialogs, SaveStartsWhereItsFileNameIsAndTakesANewName) {
    struct Case {
        std::filesystem::path fileName;
        std::filesystem::path folder;
        QString selected;
    };
    const Case cases[] = {
        {elsewhere / "stary.mjo", elsewhere.path(), "stary.mjo"},
        {"novy.mjo", programDirectory.path(), "novy.mjo"},
    };
    for (const Case& c : cases) {
        form.save.fileName = c.fileName.string();
        const bool chosen = runDialog(form.save, [&](QWidget& modal) {
            auto& dialog = dynamic_cast<QFileDialog&>(modal);
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog.directory().absolutePath(), qtPath(c.folder));
            EXPECT_EQ(dialog.selectedFiles(),
                      QStringList{qtPath(c.folder / c.selected.toStdString())});
            // Typed without an extension, and expected back the same way: the dialog adds none of
            // its own.
            typeFileName(dialog, programDirectory / "jiny");
        });
        EXPECT_TRUE(chosen);
        EXPECT_EQ(form.save.fileName, (programDirectory / "jiny").string());
    }
}

TEST(FormWindow, ClosesOnlyWhenTheFormAgrees) {
    RecordingForm form;
    bool agree = false;
    int asked = 0;
    // A timer runs only with a handler, so an empty one is set to have it active before the window
    // closes.
    form.blink.onTimer = [] {};
    form.blink.enabled = true;
    ShownWindow shown(form, {{}, [&] {
                                 ++asked;
                                 return agree;
                             }});
    // `close()` returns false when the window refuses the close event, here because the form does
    // not agree.
    EXPECT_FALSE(shown.window().close());
    EXPECT_TRUE(shown.window().isVisible());
    EXPECT_FALSE(shown.window().closed());

    agree = true;
    EXPECT_TRUE(shown.window().close());
    EXPECT_FALSE(shown.window().isVisible());
    EXPECT_TRUE(shown.window().closed());
    // The form's timer is still enabled, so it is the closing that has to stop the driver.
    EXPECT_FALSE(shown.window().timerFor(form.blink)->isActive());
    // One question for each attempt, with none repeated once the form has agreed.
    EXPECT_EQ(asked, 2);
}

TEST(FormWindow, StaysOpenWhenTheCloseHandlerFails) {
    RecordingForm form;
    // The return type is spelled out because the body only throws, and the lambda would otherwise
    // be deduced to return `void`.
    ShownWindow shown(form, {{}, []() -> bool { throw os::IoError("plan.mjo", "nelze zapsat"); }});
    QString text;
    ModalScript script({[&](QWidget& modal) {
        text = dynamic_cast<QMessageBox&>(modal).text();
        dynamic_cast<QMessageBox&>(modal).accept();
    }});
    // A handler that throws has not agreed, so the failure is reported and the window stays.
    EXPECT_FALSE(shown.window().close());
    EXPECT_EQ(text, QString("Soubor plan.mjo: nelze zapsat"));
    EXPECT_TRUE(shown.window().isVisible());
    // The form still receives clicks after the failed attempt to close.
    shown.click(form.first);
    EXPECT_EQ(form.log, std::vector<std::string>{"first"});
}

} // namespace
} // namespace tilvard::testing
