#include "ui/qt/progress_window.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace tilvard::ui::qt {
namespace {

// The modal window shown while the work runs. Escape and the close button cancel like the
// button does; the window stays until the work has returned.
class ProgressWindow : public QDialog {
public:
    ProgressWindow(QWidget* parent, const QString& text, std::function<void()> cancel)
        : QDialog(parent), cancel_(std::move(cancel)) {
        setObjectName(QStringLiteral("prubeh"));
        setWindowTitle(QStringLiteral("Tilvard"));
        setModal(true);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("text"));
        layout->addWidget(label);
        button_ = new QPushButton(QStringLiteral("Zrusit"), this);
        button_->setObjectName(QStringLiteral("zrusit"));
        layout->addWidget(button_, 0, Qt::AlignHCenter);
        connect(button_, &QPushButton::clicked, this, [this] { reject(); });
    }

    void reject() override {
        button_->setEnabled(false);
        cancel_();
    }

private:
    std::function<void()> cancel_;
    QPushButton* button_;
};

} // namespace

bool runWithProgressWindow(QWidget* parent, const std::string& text, int delayMs,
                           const std::function<void(std::stop_token)>& work) {
    QEventLoop loop;
    std::atomic<bool> finished{false};
    bool cancelled = false;
    std::exception_ptr failure;
    std::jthread worker([&](std::stop_token stop) {
        try {
            work(stop);
        } catch (...) {
            failure = std::current_exception();
        }
        finished.store(true);
        // Dropped when the loop is gone, which it is not before the worker has been joined.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    ProgressWindow window(parent, QString::fromStdString(text), [&] {
        cancelled = true;
        worker.request_stop();
    });
    QTimer::singleShot(std::max(delayMs, 0), &window, [&] {
        if (!finished.load()) {
            window.show();
        }
    });
    if (!finished.load()) {
        loop.exec();
    }
    worker.join();
    window.hide();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return !cancelled;
}

} // namespace tilvard::ui::qt
