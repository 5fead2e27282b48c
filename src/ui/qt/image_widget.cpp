#include "ui/qt/image_widget.h"

#include "ui/qt/pixel_scale.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tilvard::ui::qt {
namespace {

// The bitmap pixel each of `deviceCount` device pixels shows, for a picture `count` bitmap
// pixels long.
std::vector<int> sourcesOf(int deviceCount, int count, double scale) {
    std::vector<int> sources(static_cast<std::size_t>(std::max(deviceCount, 0)));
    for (std::size_t d = 0; d < sources.size(); ++d) {
        sources[d] = std::min(bitmapPixelOf(static_cast<int>(d), scale), count - 1);
    }
    return sources;
}

// The device pixels [first, last) of a source table that show bitmap pixels from..to.
std::pair<int, int> deviceRangeOf(const std::vector<int>& sources, int from, int to) {
    const auto first = std::lower_bound(sources.begin(), sources.end(), from);
    const auto last = std::upper_bound(first, sources.end(), to);
    return {static_cast<int>(first - sources.begin()), static_cast<int>(last - sources.begin())};
}

} // namespace

ImageWidget::ImageWidget(Image& image, EventSink& sink, QWidget* parent)
    : QWidget(parent), image_(image), sink_(sink) {
    setObjectName(QString::fromStdString(image.name()));
    setMouseTracking(true); // moves without a button reach onMouseMove as well
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    refresh();
}

void ImageWidget::refresh() {
    placeLike(*this, image_, sink_.zoom());
    if (!cursor_ || *cursor_ != image_.cursor) {
        cursor_ = image_.cursor;
        if (*cursor_ == Cursor::Cross) {
            setCursor(Qt::CrossCursor);
        } else {
            unsetCursor();
        }
    }
    const QRect changed = mirror_.update(image_.picture(), image_.width, image_.height);
    if (layoutOutdated()) {
        layOut();
        update();
    } else if (!changed.isEmpty()) {
        scaleRect(changed);
        update(widgetRectOf(changed));
    }
}

double ImageWidget::bitmapScale() const {
    return devicePixelRatioF() * sink_.zoom();
}

bool ImageWidget::layoutOutdated() const {
    return scaleShown_ != bitmapScale() || ratioShown_ != devicePixelRatioF() ||
           sizeShown_ != mirror_.image().size();
}

void ImageWidget::layOut() {
    scaleShown_ = bitmapScale();
    ratioShown_ = devicePixelRatioF();
    const QImage& picture = mirror_.image();
    sizeShown_ = picture.size();
    if (scaleShown_ == 1.0 || picture.isNull()) {
        scaled_ = QImage();
        columnSource_.clear();
        rowSource_.clear();
        return;
    }
    // The picture covers the widget where the bitmap reaches that far, and no further.
    const int columns = std::min(deviceLengthOf(width(), ratioShown_),
                                 deviceLengthOf(picture.width(), scaleShown_));
    const int rows = std::min(deviceLengthOf(height(), ratioShown_),
                              deviceLengthOf(picture.height(), scaleShown_));
    columnSource_ = sourcesOf(columns, picture.width(), scaleShown_);
    rowSource_ = sourcesOf(rows, picture.height(), scaleShown_);
    scaled_ = QImage(columns, rows, QImage::Format_RGB32);
    scaled_.setDevicePixelRatio(ratioShown_);
    scaleRect(picture.rect());
}

void ImageWidget::scaleRect(const QRect& bitmapRect) {
    if (scaled_.isNull()) {
        return;
    }
    const QImage& picture = mirror_.image();
    const auto [firstRow, endRow] =
        deviceRangeOf(rowSource_, bitmapRect.top(), bitmapRect.bottom());
    const auto [firstColumn, endColumn] =
        deviceRangeOf(columnSource_, bitmapRect.left(), bitmapRect.right());
    for (int row = firstRow; row < endRow; ++row) {
        const auto* source = reinterpret_cast<const QRgb*>(
            picture.constScanLine(rowSource_[static_cast<std::size_t>(row)]));
        auto* target = reinterpret_cast<QRgb*>(scaled_.scanLine(row));
        for (int column = firstColumn; column < endColumn; ++column) {
            target[column] = source[columnSource_[static_cast<std::size_t>(column)]];
        }
    }
}

// A device pixel on the picture shows the bitmap pixel of the source table; one off the picture
// (outside the widget) gets the mapping's value without bounds.
int ImageWidget::bitmapColumnOf(int deviceColumn) const {
    const int shown = mirror_.image().width();
    const int deviceColumns = std::min(deviceLengthOf(width(), devicePixelRatioF()),
                                       deviceLengthOf(shown, bitmapScale()));
    const int column = bitmapPixelOf(deviceColumn, bitmapScale());
    return deviceColumn >= 0 && deviceColumn < deviceColumns ? std::min(column, shown - 1) : column;
}

int ImageWidget::bitmapRowOf(int deviceRow) const {
    const int shown = mirror_.image().height();
    const int deviceRows = std::min(deviceLengthOf(height(), devicePixelRatioF()),
                                    deviceLengthOf(shown, bitmapScale()));
    const int row = bitmapPixelOf(deviceRow, bitmapScale());
    return deviceRow >= 0 && deviceRow < deviceRows ? std::min(row, shown - 1) : row;
}

QPoint ImageWidget::bitmapPoint(QPointF position) const {
    const double ratio = devicePixelRatioF();
    return {bitmapColumnOf(devicePixelOf(position.x(), ratio)),
            bitmapRowOf(devicePixelOf(position.y(), ratio))};
}

// A bitmap pixel covers `zoom` logical pixels; the margin takes in the device pixels that a
// fractional scale rounds to a neighbouring pixel.
QRect ImageWidget::widgetRectOf(const QRect& bitmapRect) const {
    const int zoom = sink_.zoom();
    return QRect(bitmapRect.x() * zoom, bitmapRect.y() * zoom, bitmapRect.width() * zoom,
                 bitmapRect.height() * zoom)
        .adjusted(-1, -1, 1, 1);
}

void ImageWidget::paintEvent(QPaintEvent*) {
    if (layoutOutdated()) {
        layOut(); // moved to a screen of another scale
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Either picture maps one to one onto device pixels: the mirror at scale 1, the device
    // picture through its device pixel ratio.
    painter.drawImage(QPointF(0, 0), scaled_.isNull() ? mirror_.image() : scaled_);
}

void ImageWidget::deliverMouse(MouseAction action, const QMouseEvent& event) {
    if (!image_.enabled) {
        return;
    }
    const QPoint point = bitmapPoint(event.position());
    const int x = point.x();
    const int y = point.y();
    const Modifiers held{event.modifiers().testFlag(Qt::ShiftModifier),
                         event.modifiers().testFlag(Qt::ControlModifier)};
    sink_.deliver([this, action, x, y, held] {
        switch (action) {
        case MouseAction::Down:
            image_.mouseDown(x, y, held);
            break;
        case MouseAction::Move:
            image_.mouseMove(x, y, held);
            break;
        case MouseAction::Up:
            image_.mouseUp(x, y, held);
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
