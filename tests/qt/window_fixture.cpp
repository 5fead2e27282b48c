/*
 * Puts a form on the screen, sends it input through the window system and compares the pixels it
 * shows with a bitmap. Input and screen reads both start from the form's own pixels and multiply
 * by the zoom; the screen's scale enters only when device pixels are compared. Repeated
 * comparisons run the event loop in between, so late paints can arrive. Modal boxes block the code
 * that opened them, so a timer firing in their event loop answers them.
 */
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <sstream>

namespace tilvard::testing {

ShownWindow::ShownWindow(ui::Form& form, ui::qt::WindowOptions options)
    : window_(form, std::move(options)) {
    window_.show();
    // A constructor cannot use ASSERT, so a window that never shows marks the test as failed and
    // the test still runs on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
}

QWidget& ShownWindow::widgetOf(const ui::Component& component) {
    QWidget* widget = window_.widgetFor(component);
    if (widget == nullptr) {
        throw std::logic_error("no widget shows " + component.name());
    }
    return *widget;
}

double ShownWindow::scale() const {
    return window_.devicePixelRatioF() * window_.zoom();
}

bool ShownWindow::wholeScale() const {
    return scale() == std::floor(scale());
}

QPoint ShownWindow::windowPoint(const ui::Control& control, QPoint point) const {
    // In Qt's logical pixels: point (5, 6) of a control at (30, 4) gives (70, 20) at zoom 2.
    return (QPoint(control.left, control.top) + point) * window_.zoom();
}

void ShownWindow::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window_.windowHandle(), key, modifiers);
}

void ShownWindow::press(const ui::Control& control, QPoint point, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(window_.windowHandle(), button, modifiers, windowPoint(control, point));
}

void ShownWindow::move(const ui::Control& control, QPoint point) {
    QTest::mouseMove(window_.windowHandle(), windowPoint(control, point));
}

void ShownWindow::release(const ui::Control& control, QPoint point, Qt::MouseButton button) {
    QTest::mouseRelease(window_.windowHandle(), button, {}, windowPoint(control, point));
}

void ShownWindow::click(const ui::Control& control, QPoint point) {
    press(control, point);
    release(control, point);
}

void ShownWindow::click(const ui::Control& control) {
    click(control, QPoint(control.width / 2, control.height / 2));
}

QImage ShownWindow::shownPixels(const ui::Control& control) {
    QApplication::processEvents(); // let pending paints reach the screen
    const int zoom = window_.zoom();
    const QRect area(control.left * zoom, control.top * zoom, control.width * zoom,
                     control.height * zoom);
    // The pixels the window flushed to the screen, stale areas included: on an X server at
    // every screen scale, offscreen at screen scale 1 (at any zoom). At other screen scales the
    // offscreen platform's screen grab misplaces the area, so the window renders it afresh.
    const bool flushedPixels =
        window_.devicePixelRatioF() == 1 || QGuiApplication::platformName() == QLatin1String("xcb");
    const QPixmap grabbed = flushedPixels
                                ? window_.screen()->grabWindow(window_.winId(), area.x(), area.y(),
                                                               area.width(), area.height())
                                : window_.grab(area);
    // One format without alpha, whichever way the pixels were read.
    return grabbed.toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {

// The bitmap pixel under the centre of a device pixel, within the first `count` pixels.
int sourceOf(int device, double scale, int count) {
    // At scale 1.5 device pixels 0 to 3 show bitmap pixels 0, 1, 1, 2. The limit matters where the
    // size was rounded down: 32 device pixels hold 21 bitmap pixels, and the last one, 31.5 / 1.5
    // = 21, falls back to 20.
    return std::min(static_cast<int>((device + 0.5) / scale), count - 1);
}

} // namespace

std::string pictureDifferences(const QImage& shown, const ui::Bitmap& bitmap, double scale) {
    std::ostringstream out;
    // The bitmap pixels the shown area holds; a fractional scale leaves a part of one pixel.
    const auto width = static_cast<int>(std::lround(shown.width() / scale));
    const auto height = static_cast<int>(std::lround(shown.height() / scale));
    // Keeps the reads below inside the bitmap, and stops an empty picture from passing with
    // nothing compared.
    if (width > bitmap.width() || height > bitmap.height() || width == 0 || height == 0) {
        out << "shown " << shown.width() << "x" << shown.height() << " at scale " << scale
            << " for a bitmap of " << bitmap.width() << "x" << bitmap.height();
        return out.str();
    }
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb expected =
                0xff000000u | bitmap.pixel(sourceOf(x, scale, width), sourceOf(y, scale, height));
            const QRgb actual = shown.pixel(x, y) | 0xff000000u;
            // The count rises for each differing pixel but only the first five are described:
            // seven wrong pixels give five entries and "7 pixels differ".
            if (actual != expected && wrong++ < 5) {
                out << "device pixel (" << x << ", " << y << "): shown " << std::hex << actual
                    << ", bitmap " << expected << std::dec << "; ";
            }
        }
    }
    if (wrong > 0) {
        out << wrong << " pixels differ";
    }
    return out.str();
}

ModalScript::ModalScript(std::deque<Answer> answers) : answers_(std::move(answers)) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        // A modal already answered may still be open at the next tick and must not use up the next
        // answer. With no answers left, a modal stays open.
        if (modal == nullptr || modal == last_.data() || !modal->isVisible() || answers_.empty()) {
            return;
        }
        last_ = modal;
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        ++answered_;
        answer(*modal);
    });
    poll_.start();
}

ModalScript::~ModalScript() {
    poll_.stop();
}

void typeFileName(QFileDialog& dialog, const std::filesystem::path& path) {
    // Found by the name Qt's own dialog gives the field; a native dialog has none. The ASSERT
    // leaves only this function, not the calling test.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path.string()));
    // Called by name because accept is protected in QFileDialog.
    QMetaObject::invokeMethod(&dialog, "accept"); // the slot the dialog's button runs
}

std::string settledDifferences(ShownWindow& shown, const ui::Control& control,
                               const ui::Bitmap& bitmap) {
    std::string differences;
    // Each try overwrites the text, so after a timeout the last comparison is returned.
    waitFor([&] {
        differences = pictureDifferences(shown.shownPixels(control), bitmap, shown.scale());
        return differences.empty();
    });
    return differences;
}

bool waitFor(const std::function<bool()>& condition) {
    // The condition is tried first, so one that already holds returns at once.
    return QTest::qWaitFor(condition, 5000);
}

} // namespace tilvard::testing
