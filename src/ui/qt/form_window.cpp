#include "ui/qt/form_window.h"

#include "ui/file_dialog.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/qt/file_chooser.h"
#include "ui/qt/font_mapping.h"
#include "ui/qt/image_widget.h"
#include "ui/qt/key_translation.h"
#include "ui/qt/label_widget.h"
#include "ui/qt/message_boxes.h"
#include "ui/qt/progress_window.h"
#include "ui/qt/speed_button_widget.h"
#include "ui/qt/system_clipboard.h"
#include "ui/qt/user_settings.h"
#include "ui/speed_button.h"
#include "ui/timer.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <exception>
#include <mutex>

namespace tilvard::ui::qt {
namespace {

// A tool window keeps a fixed size and offers only the close button. It stays an ordinary
// top-level window for the window manager: as the program's only window it must keep its
// taskbar entry and stay reachable, which a utility window does not on every desktop.
Qt::WindowFlags flagsFor(const Form& form) {
    if (!form.toolWindow) {
        return Qt::Window;
    }
    const Qt::WindowFlags tool =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    return form.resizable && form.enabled ? tool | Qt::WindowMinMaxButtonsHint : tool;
}

constexpr int kWheelNotch = 120; // eighths of a degree

} // namespace

// The window, while it exists; cleared under the lock by the window's destructor, so a
// function posted from another thread either reaches the event loop before the window goes or
// is dropped.
struct FormWindow::PostRelay {
    std::mutex mutex;
    FormWindow* window = nullptr;
};

FormWindow::FormWindow(Form& form, WindowOptions options)
    : QWidget(nullptr, flagsFor(form)), form_(form), options_(std::move(options)),
      relay_(std::make_shared<PostRelay>()) {
    setObjectName(QStringLiteral("form"));
    setFont(toQFont(form_.font));
    relay_->window = this;
    form_.wrappedLines = [](const std::string& text, const Font& font, int width) {
        QFont shown = toQFont(font);
        shown.setPixelSize(pixelSizeFor(font.height));
        const QFontMetrics metrics(shown);
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20),
                                 Qt::TextWordWrap | Qt::AlignLeft, QString::fromStdString(text));
        const int spacing = std::max(metrics.lineSpacing(), 1);
        return std::max(1, (wrapped.height() + spacing / 2) / spacing);
    };
    form_.askYesNo = [this](const std::string& question) { return askYesNo(this, question); };
    form_.showInformation = [this](const std::string& title, const std::string& text) {
        showInformation(this, title, text);
    };
    form_.openWithDesktop = [](const std::filesystem::path& file) {
        return QDesktopServices::openUrl(
            QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(file.native()))));
    };
    form_.readStringList = readUserStringList;
    form_.writeStringList = writeUserStringList;
    form_.chooseFromList = [this](const std::string& question,
                                  const std::vector<std::string>& items) {
        return chooseItem(this, question, items);
    };
    connectSystemClipboard(form_.clipboard);
    form_.runInBackground = [this](const std::string& text, int delayMs,
                                   const std::function<void(std::stop_token)>& work) {
        return runWithProgressWindow(this, text, delayMs, work);
    };
    // Stays set when the window has gone (a worker may be posting at that moment): what arrives
    // then is dropped.
    form_.postToEventLoop = [relay = relay_](std::function<void()> function) {
        const std::lock_guard lock(relay->mutex);
        if (relay->window == nullptr) {
            return;
        }
        QMetaObject::invokeMethod(
            relay->window,
            [relay, function = std::move(function)]() mutable {
                // On the event loop, the only thread that clears the relay.
                if (relay->window != nullptr) {
                    relay->window->deliverPosted(std::move(function));
                }
            },
            Qt::QueuedConnection);
    };
    refresh();
    if (form_.centredOnScreen) {
        centreOnScreen();
    }
}

FormWindow::~FormWindow() {
    // The form outlives the window: leave it nothing that points here.
    {
        const std::lock_guard lock(relay_->mutex);
        relay_->window = nullptr;
    }
    form_.wrappedLines = nullptr;
    form_.askYesNo = nullptr;
    form_.showInformation = nullptr;
    form_.openWithDesktop = nullptr;
    form_.chooseFromList = nullptr;
    form_.runInBackground = nullptr;
    form_.readStringList = nullptr;
    form_.writeStringList = nullptr;
    for (FileDialog* dialog : dialogs_) {
        dialog->chooser = nullptr;
    }
}

void FormWindow::showNewComponents() {
    const std::vector<Component*>& components = form_.components();
    for (; componentsShown_ < components.size(); ++componentsShown_) {
        Component* component = components[componentsShown_];
        if (auto* button = dynamic_cast<SpeedButton*>(component)) {
            buttons_.push_back(new SpeedButtonWidget(*button, *this, this));
            buttons_.back()->installEventFilter(this);
        } else if (auto* image = dynamic_cast<Image*>(component)) {
            images_.push_back(new ImageWidget(*image, *this, this));
            images_.back()->installEventFilter(this);
        } else if (auto* label = dynamic_cast<Label*>(component)) {
            labels_.push_back(new LabelWidget(*label, *this, this));
            labels_.back()->installEventFilter(this);
        } else if (auto* timer = dynamic_cast<Timer*>(component)) {
            auto* driver = new QTimer(this);
            driver->setObjectName(QString::fromStdString(timer->name()));
            connect(driver, &QTimer::timeout, this,
                    [this, timer] { deliver([timer] { timer->tick(); }); });
            timers_.push_back({timer, driver});
        } else if (auto* dialog = dynamic_cast<FileDialog*>(component)) {
            const FileChoice choice =
                dynamic_cast<SaveDialog*>(dialog) ? FileChoice::Save : FileChoice::Open;
            dialog->chooser = [this, choice](FileDialog& shown) {
                return chooseFile(this, shown, choice, options_.dialogDirectory);
            };
            dialogs_.push_back(dialog);
        }
    }
}

bool FormWindow::deliver(const std::function<void()>& handler) {
    if (handling_ || closed_) {
        return false;
    }
    updateScreenArea();
    handling_ = true;
    std::string failure;
    bool failed = false;
    try {
        handler();
    } catch (const std::exception& error) {
        failed = true;
        failure = error.what();
    } catch (...) {
        failed = true;
        failure = "Neocekavana chyba";
    }
    handling_ = false;
    refresh(); // also what the handler changed before it failed
    if (failed) {
        showFailure(this, failure);
    }
    if (resizePending_) {
        resizePending_ = false;
        QTimer::singleShot(0, this, [this] {
            QResizeEvent again(size(), size());
            resizeEvent(&again);
        });
    }
    if (!pending_.empty() && !pendingScheduled_) {
        pendingScheduled_ = true;
        QTimer::singleShot(0, this, [this] { deliverPending(); });
    }
    return !failed;
}

void FormWindow::deliverPosted(std::function<void()> function) {
    if (closed_) {
        return; // the form may have released what the function works on
    }
    pending_.push_back(std::move(function));
    if (!handling_) {
        deliverPending();
    }
}

void FormWindow::deliverPending() {
    pendingScheduled_ = false;
    while (!pending_.empty() && !handling_ && !closed_) {
        const std::function<void()> function = std::move(pending_.front());
        pending_.pop_front();
        deliver(function);
    }
}

void FormWindow::refresh() {
    zoom_ = std::clamp(form_.zoom, 1, 4);
    showNewComponents();
    refreshWindow();
    for (SpeedButtonWidget* button : buttons_) {
        button->refresh();
    }
    for (ImageWidget* image : images_) {
        image->refresh();
    }
    for (LabelWidget* label : labels_) {
        label->refresh();
    }
    syncTimers();
}

void FormWindow::refreshWindow() {
    if (!captionSet_ || form_.caption != captionShown_) {
        captionShown_ = form_.caption;
        captionSet_ = true;
        setWindowTitle(QString::fromStdString(captionShown_));
    }
    if (isEnabled() != form_.enabled) {
        setEnabled(form_.enabled);
    }
    // The state first: a window that leaves the maximised state then takes the form's size.
    if (form_.windowState != stateShown_) {
        stateShown_ = form_.windowState;
        // The size the platform gives on the way is not the user's: the form's follows.
        const QScopedValueRollback applying(applyingState_, true);
        const Qt::WindowStates others =
            windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        switch (stateShown_) {
        case WindowState::Minimized:
            setWindowState(others | Qt::WindowMinimized);
            break;
        case WindowState::Maximized:
            setWindowState(others | Qt::WindowMaximized);
            break;
        case WindowState::Normal:
            setWindowState(others);
            break;
        }
    }
    const QSize client(form_.clientWidth * zoom_, form_.clientHeight * zoom_);
    const bool zoomChanged = zoomShown_ != zoom_;
    const bool sizeChanged = client != clientShown_;
    zoomShown_ = zoom_;
    clientShown_ = client;
    // A window that takes no input keeps its size.
    if (form_.resizable && form_.enabled) {
        const QSize smallest(form_.minClientWidth * zoom_, form_.minClientHeight * zoom_);
        if (minimumSize() != smallest) {
            setMinimumSize(smallest);
        }
        if (maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) {
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        const int step = std::max(form_.sizeStep, 1) * zoom_;
        if (sizeIncrement() != QSize(step, step) || baseSize() != smallest) {
            setSizeIncrement(step, step);
            setBaseSize(smallest);
        }
        // A maximised window keeps the size its screen gives it.
        if (sizeChanged && size() != client && !isMaximized()) {
            resize(client);
        }
    } else if (form_.toolWindow) {
        if (minimumSize() != client || maximumSize() != client) {
            setFixedSize(client);
        }
    } else if (size() != client) {
        resize(client);
    }
    if ((zoomChanged || (sizeChanged && form_.resizable)) && shownOnce_ && form_.centredOnScreen &&
        !isMaximized()) {
        centreOnScreen(); // the window grew or shrank around its centre
    }
}

// What the form needs to know of the screen: the client area a window can have on it.
void FormWindow::updateScreenArea() {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) {
        return;
    }
    const QRect available = shownOn->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    form_.screenClientWidth = std::max(available.width() - frame.width(), 0);
    form_.screenClientHeight = std::max(available.height() - frame.height(), 0);
}

// A timer runs while it is enabled, has a handler and a positive interval; a new interval
// restarts it, as assigning one does on the classic timer.
void FormWindow::syncTimers() {
    for (const TimerBinding& binding : timers_) {
        const Timer& timer = *binding.timer;
        const bool runs = !closed_ && timer.enabled && timer.onTimer && timer.interval > 0;
        if (!runs) {
            if (binding.driver->isActive()) {
                binding.driver->stop();
            }
        } else if (!binding.driver->isActive() || binding.driver->interval() != timer.interval) {
            binding.driver->start(timer.interval);
        }
    }
}

// Centres the window's frame, as far as it is known: before the first show only the client
// area is.
void FormWindow::centreOnScreen() {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) {
        return;
    }
    const QRect available = shownOn->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(available.x() + (available.width() - outer.width()) / 2,
         available.y() + (available.height() - outer.height()) / 2);
}

QWidget* FormWindow::widgetFor(const Component& component) const {
    for (SpeedButtonWidget* button : buttons_) {
        if (&button->button() == &component) {
            return button;
        }
    }
    for (ImageWidget* image : images_) {
        if (&image->image() == &component) {
            return image;
        }
    }
    for (LabelWidget* label : labels_) {
        if (&label->label() == &component) {
            return label;
        }
    }
    return nullptr;
}

QTimer* FormWindow::timerFor(const Component& component) const {
    for (const TimerBinding& binding : timers_) {
        if (binding.timer == &component) {
            return binding.driver;
        }
    }
    return nullptr;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    bool mayClose = false;
    if (!deliver([this, &mayClose] { mayClose = !options_.onClose || options_.onClose(); })) {
        event->ignore(); // a handler is still running, or the close handler failed
        return;
    }
    if (!mayClose) {
        event->ignore();
        return;
    }
    closed_ = true; // the form may have released its model: no event reaches it any more
    syncTimers();
    event->accept();
}

void FormWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && !shownOnce_) {
        shownOnce_ = true;
        if (form_.centredOnScreen) {
            centreOnScreen(); // now with the frame the platform gave the window
        }
    }
    QWidget::showEvent(event);
}

void FormWindow::paintEvent(QPaintEvent*) {
    if (!firstFramePosted_) {
        firstFramePosted_ = true;
        // Runs once the paint in progress (this window and its children) has been flushed.
        QTimer::singleShot(0, this, [this] {
            if (onFirstFrame) {
                onFirstFrame();
            }
        });
    }
}

void FormWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // The user may minimise, maximise or restore the window: the form reads its state back.
        stateShown_ = isMinimized()   ? WindowState::Minimized
                      : isMaximized() ? WindowState::Maximized
                                      : WindowState::Normal;
        form_.windowState = stateShown_;
    }
    QWidget::changeEvent(event);
}

// A resizable window's new size reaches the form in its pixels, whole pixels of the zoom; the
// form may take another size, which refresh() then gives the window.
void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!form_.resizable || !form_.enabled || closed_ || applyingState_) {
        return;
    }
    const QSize given(width() / zoom_ * zoom_, height() / zoom_ * zoom_);
    if (given == clientShown_) {
        return;
    }
    clientShown_ = given;
    const int formWidth = given.width() / zoom_;
    const int formHeight = given.height() / zoom_;
    if (!form_.onResize) {
        form_.clientWidth = formWidth;
        form_.clientHeight = formHeight;
        return;
    }
    if (handling_) {
        // A handler is running (in a dialog it opened): the size follows once it has returned.
        clientShown_ = QSize();
        resizePending_ = true;
        return;
    }
    deliver([this, formWidth, formHeight] {
        if (form_.onResize) {
            form_.onResize(formWidth, formHeight);
        }
    });
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    const std::optional<KeyPress> press = toKeyPress(event->key(), event->modifiers());
    if (!press || !form_.onKeyDown) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    deliver([this, key = *press] {
        if (form_.onKeyDown) {
            form_.onKeyDown(key);
        }
    });
}

// The wheel turned over a control is the window's: no control scrolls.
bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return event->isAccepted();
    }
    return QWidget::eventFilter(watched, event);
}

// Whole notches only: a touchpad's small steps add up until they make one. With Shift held, a
// vertical wheel turns sideways.
void FormWindow::wheelEvent(QWheelEvent* event) {
    if (!form_.onWheel) {
        event->ignore();
        return;
    }
    event->accept();
    QPoint delta = event->angleDelta();
    if (event->modifiers().testFlag(Qt::ShiftModifier) && delta.x() == 0) {
        delta = QPoint(delta.y(), 0);
    }
    wheelRemainder_ += delta;
    const int notchesRight = -wheelRemainder_.x() / kWheelNotch; // positive x turns left
    const int notchesDown = -wheelRemainder_.y() / kWheelNotch;  // positive y turns away
    wheelRemainder_ += QPoint(notchesRight, notchesDown) * kWheelNotch;
    if (notchesRight == 0 && notchesDown == 0) {
        return;
    }
    deliver([this, notchesRight, notchesDown] {
        if (form_.onWheel) {
            form_.onWheel(notchesRight, notchesDown);
        }
    });
}

} // namespace tilvard::ui::qt
