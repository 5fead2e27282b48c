#include "ui/qt/form_window.h"

#include "ui/file_dialog.h"
#include "ui/image.h"
#include "ui/qt/file_chooser.h"
#include "ui/qt/font_mapping.h"
#include "ui/qt/image_widget.h"
#include "ui/qt/message_boxes.h"
#include "ui/qt/speed_button_widget.h"
#include "ui/speed_button.h"
#include "ui/timer.h"

#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <exception>

namespace tilvard::ui::qt {
namespace {

// A tool window keeps a fixed size and offers only the close button. It stays an ordinary
// top-level window for the window manager: as the program's only window it must keep its
// taskbar entry and stay reachable, which a utility window does not on every desktop.
Qt::WindowFlags flagsFor(const Form& form) {
    if (!form.toolWindow) {
        return Qt::Window;
    }
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace

FormWindow::FormWindow(Form& form, WindowOptions options)
    : QWidget(nullptr, flagsFor(form)), form_(form), options_(std::move(options)) {
    setObjectName(QStringLiteral("form"));
    setFont(toQFont(form_.font));
    form_.askYesNo = [this](const std::string& question) { return askYesNo(this, question); };
    refresh();
    if (form_.centredOnScreen) {
        centreOnScreen();
    }
}

FormWindow::~FormWindow() {
    // The form outlives the window: leave it nothing that points here.
    form_.askYesNo = nullptr;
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
        } else if (auto* image = dynamic_cast<Image*>(component)) {
            images_.push_back(new ImageWidget(*image, *this, this));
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
    return !failed;
}

void FormWindow::refresh() {
    showNewComponents();
    refreshWindow();
    for (SpeedButtonWidget* button : buttons_) {
        button->refresh();
    }
    for (ImageWidget* image : images_) {
        image->refresh();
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
    const QSize client(form_.clientWidth, form_.clientHeight);
    if (form_.toolWindow) {
        if (minimumSize() != client || maximumSize() != client) {
            setFixedSize(client);
        }
    } else if (size() != client) {
        resize(client);
    }
    if (form_.windowState != stateShown_) {
        stateShown_ = form_.windowState;
        const Qt::WindowStates others = windowState() & ~Qt::WindowMinimized;
        setWindowState(stateShown_ == WindowState::Minimized ? others | Qt::WindowMinimized
                                                             : others);
    }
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
        // The user may minimise or restore the window: the form reads its state back.
        stateShown_ = isMinimized() ? WindowState::Minimized : WindowState::Normal;
        form_.windowState = stateShown_;
    }
    QWidget::changeEvent(event);
}

} // namespace tilvard::ui::qt
