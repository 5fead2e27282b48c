#pragma once

#include "ui/bitmap.h"
#include "ui/component.h"
#include "ui/form.h"
#include "ui/qt/form_window.h"

#include <QFileDialog>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

namespace tilvard::testing {

// A form shown in its window and exposed on the screen of the test platform.
class ShownWindow {
public:
    explicit ShownWindow(ui::Form& form, ui::qt::WindowOptions options = {});

    ui::qt::FormWindow& window() { return window_; }
    QWidget& widgetOf(const ui::Component& component);
    // Device pixels per pixel of the form: the screen's scale (1.5 at QT_SCALE_FACTOR=1.5)
    // times the window's zoom.
    double scale() const;
    // Whether a bitmap pixel covers a whole number of device pixels.
    bool wholeScale() const;

    // Mouse events through the window system, as a user's would come: `point` is in the
    // control's client coordinates (the form's pixels, scaled by the zoom to the top-left
    // logical pixel of the point's block) and may lie outside it.
    void press(const ui::Control& control, QPoint point, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {});
    void move(const ui::Control& control, QPoint point);
    void release(const ui::Control& control, QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void click(const ui::Control& control, QPoint point);
    // A left click in the middle of a control.
    void click(const ui::Control& control);

    // A key typed through the window system.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    // What the screen shows of a control's area, in device pixels.
    QImage shownPixels(const ui::Control& control);

private:
    QPoint windowPoint(const ui::Control& control, QPoint point) const;

    ui::qt::FormWindow window_;
};

// How the shown pixels differ from the top-left part of a bitmap, each bitmap pixel drawn as
// a scale x scale block, or where the scale is fractional each device pixel showing the bitmap
// pixel under its centre; empty when they agree everywhere. The shown area must be covered
// completely: a band the bitmap does not reach is a difference.
std::string pictureDifferences(const QImage& shown, const ui::Bitmap& bitmap, double scale);

// pictureDifferences of what the screen shows of the control against the bitmap, letting the
// event loop run for a while as long as they differ: a running timer may change the bitmap
// just before the screen is read, and its paint reaches the screen a moment later. Only a
// difference that persists is returned.
std::string settledDifferences(ShownWindow& shown, const ui::Control& control,
                               const ui::Bitmap& bitmap);

// Answers modal widgets (message boxes, file dialogs) from inside their own event loop: the
// first one that opens gets the first answer, the next one the next answer, and so on. Each
// answer must close its widget.
class ModalScript {
public:
    using Answer = std::function<void(QWidget& modal)>;
    explicit ModalScript(std::deque<Answer> answers);
    ~ModalScript();

    int answered() const { return answered_; }
    bool done() const { return answers_.empty(); }

private:
    std::deque<Answer> answers_;
    QTimer poll_;
    QPointer<QWidget> last_; // the widget answered last, while it exists
    int answered_ = 0;
};

// Types the path into a file dialog's name field and accepts the dialog, as a user would.
void typeFileName(QFileDialog& dialog, const std::filesystem::path& path);

// Runs the event loop until the condition holds or five seconds pass; returns the condition.
bool waitFor(const std::function<bool()>& condition);

} // namespace tilvard::testing
