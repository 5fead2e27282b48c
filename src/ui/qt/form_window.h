#pragma once

#include "ui/file_dialog.h"
#include "ui/form.h"
#include "ui/qt/control_widget.h"
#include "ui/timer.h"

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QTimer;

namespace tilvard::ui::qt {

class ImageWidget;
class SpeedButtonWidget;

struct WindowOptions {
    // Where the file dialogs start when their file name names no folder.
    std::filesystem::path dialogDirectory;
    // The form's close event; false keeps the window open. Runs like any handler: a failure
    // is reported and the window stays open.
    std::function<bool()> onClose;
};

// The window that shows a ui::Form. It walks the form's components in creation order and
// shows each: speed buttons and images as widgets (later ones on top), timers as QTimers,
// file dialogs backed by QFileDialog, the form's yes/no question by a message box. The form
// and its components must outlive the window.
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

private:
    struct TimerBinding {
        Timer* timer;
        QTimer* driver;
    };

    void showNewComponents();
    void refreshWindow();
    void syncTimers();
    void centreOnScreen();

    Form& form_;
    WindowOptions options_;
    std::size_t componentsShown_ = 0;
    std::vector<SpeedButtonWidget*> buttons_;
    std::vector<ImageWidget*> images_;
    std::vector<TimerBinding> timers_;
    std::vector<FileDialog*> dialogs_;

    std::string captionShown_;
    bool captionSet_ = false;
    WindowState stateShown_ = WindowState::Normal;
    bool handling_ = false;
    bool closed_ = false;
    bool shownOnce_ = false;
    bool firstFramePosted_ = false;
};

} // namespace tilvard::ui::qt
