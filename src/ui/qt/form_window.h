#pragma once

#include "ui/file_dialog.h"
#include "ui/form.h"
#include "ui/qt/control_widget.h"
#include "ui/timer.h"

#include <QPoint>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace tilvard::ui::qt {

class ImageWidget;
class LabelWidget;
class SpeedButtonWidget;

struct WindowOptions {
    // Where the file dialogs start when their file name names no folder.
    std::filesystem::path dialogDirectory;
    // The form's close event; false keeps the window open. Runs like any handler: a failure
    // is reported and the window stays open.
    std::function<bool()> onClose;
};

// The window that shows a ui::Form. It walks the form's components in creation order and
// shows each: speed buttons, images and labels as widgets (later ones on top), each control's
// hint as its tooltip, timers as QTimers, file dialogs backed by QFileDialog, the form's yes/no
// question and its information (showInformation) by message boxes. The whole window is scaled by
// the form's zoom (1..4). Keys the form has names for reach onKeyDown, the mouse wheel onWheel;
// runInBackground runs the work on a worker thread under a progress window; postToEventLoop queues
// a function onto the event loop; openWithDesktop hands a file to QDesktopServices::openUrl.
// The form and its components must outlive the window.
//
// Every event reaches the form through deliver(): one handler at a time (a tick or a click
// that arrives while a handler runs, in a dialog it opened, is dropped), a failure the handler
// raises is shown in a message box naming the file and the reason, and afterwards the window
// mirrors the form's state (caption, enabled, size, every control, the timers' interval and
// enabled state), since the ui:: objects tell nobody when they change.
class FormWindow : public QWidget, public EventSink {
public:
    FormWindow(Form& form, WindowOptions options);
    ~FormWindow() override;

    bool deliver(const std::function<void()>& handler) override;
    int zoom() const override { return zoom_; }
    // Mirrors the form's state into the window; deliver() does it after every handler.
    void refresh();

    // Runs once, from the event loop, after the window's first frame has been painted.
    std::function<void()> onFirstFrame;

    // The widget that shows a control, the QTimer that drives a timer; null for a component
    // the window does not show.
    QWidget* widgetFor(const Component& component) const;
    QTimer* timerFor(const Component& component) const;
    // Whether the form agreed to close and the window is done with it.
    bool closed() const { return closed_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What postToEventLoop hands to the event loop; shared with the functions on their way, so
    // that those arriving after the window has gone are dropped.
    struct PostRelay;
    struct TimerBinding {
        Timer* timer;
        QTimer* driver;
    };

    void showNewComponents();
    void refreshWindow();
    void syncTimers();
    void centreOnScreen();
    void updateScreenArea();
    // A function posted from any thread, now on the event loop: delivered at once, or after the
    // handler that is running (it may wait in a dialog or for background work) has returned.
    void deliverPosted(std::function<void()> function);
    void deliverPending();

    Form& form_;
    WindowOptions options_;
    std::size_t componentsShown_ = 0;
    std::vector<SpeedButtonWidget*> buttons_;
    std::vector<ImageWidget*> images_;
    std::vector<LabelWidget*> labels_;
    std::vector<TimerBinding> timers_;
    std::vector<FileDialog*> dialogs_;

    std::string captionShown_;
    bool captionSet_ = false;
    WindowState stateShown_ = WindowState::Normal;
    bool handling_ = false;
    bool resizePending_ = false;
    bool applyingState_ = false;
    bool closed_ = false;
    bool shownOnce_ = false;
    bool firstFramePosted_ = false;
    int zoom_ = 1;
    int zoomShown_ = 1;
    QSize clientShown_;     // the client size last given to the window or taken from it
    QPoint wheelRemainder_; // eighths of a degree not yet a whole notch
    std::shared_ptr<PostRelay> relay_;
    std::deque<std::function<void()>> pending_;
    bool pendingScheduled_ = false;
};

} // namespace tilvard::ui::qt
