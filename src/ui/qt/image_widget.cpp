#include "ui/qt/image_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tilvard::ui::qt {

ImageWidget::ImageWidget(Image& image, EventSink& sink, QWidget* parent)
    : QWidget(parent), image_(image), sink_(sink) {
    setObjectName(QString::fromStdString(image.name()));
    setMouseTracking(true); // moves without a button reach onMouseMove as well
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    refresh();
}

void ImageWidget::refresh() {
    placeLike(*this, image_);
    if (!cursor_ || *cursor_ != image_.cursor) {
        cursor_ = image_.cursor;
        if (*cursor_ == Cursor::Cross) {
            setCursor(Qt::CrossCursor);
        } else {
            unsetCursor();
        }
    }
    const QRect changed = mirror_.update(image_.picture(), image_.width, image_.height);
    if (!changed.isEmpty()) {
        update(widgetRectOf(changed));
    }
}

int ImageWidget::scaleFactor() const {
    // A fractional screen scale (1.5) gets the whole factor below it: crisp, slightly smaller.
    return std::max(1, static_cast<int>(std::floor(devicePixelRatioF() + 1e-3)));
}

QPoint ImageWidget::bitmapPoint(QPointF position) const {
    const qreal toBitmap = devicePixelRatioF() / scaleFactor();
    return {static_cast<int>(std::floor(position.x() * toBitmap)),
            static_cast<int>(std::floor(position.y() * toBitmap))};
}

QRect ImageWidget::widgetRectOf(const QRect& bitmapRect) const {
    const qreal toWidget = scaleFactor() / devicePixelRatioF();
    const QRectF area(bitmapRect.x() * toWidget, bitmapRect.y() * toWidget,
                      bitmapRect.width() * toWidget, bitmapRect.height() * toWidget);
    return area.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal toWidget = scaleFactor() / devicePixelRatioF();
    if (toWidget != 1.0) {
        painter.scale(toWidget, toWidget);
    }
    painter.drawImage(QPoint(0, 0), mirror_.image());
}

void ImageWidget::deliverMouse(MouseAction action, const QMouseEvent& event) {
    if (!image_.enabled) {
        return;
    }
    const QPoint point = bitmapPoint(event.position());
    const int x = point.x();
    const int y = point.y();
    sink_.deliver([this, action, x, y] {
        switch (action) {
        case MouseAction::Down:
            image_.mouseDown(x, y);
            break;
        case MouseAction::Move:
            image_.mouseMove(x, y);
            break;
        case MouseAction::Up:
            image_.mouseUp(x, y);
            break;
        }
    });
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
    deliverMouse(MouseAction::Down, *event);
}

// The second press of a double click is a press like any other: the form tells double clicks
// apart itself, with its own timer.
void ImageWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    deliverMouse(MouseAction::Down, *event);
}

void ImageWidget::mouseMoveEvent(QMouseEvent* event) {
    deliverMouse(MouseAction::Move, *event);
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    deliverMouse(MouseAction::Up, *event);
}

} // namespace tilvard::ui::qt
