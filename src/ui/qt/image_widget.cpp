#include "ui/qt/image_widget.h"

#include "ui/qt/pixel_scale.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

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

// For each bitmap pixel, the first device pixel of a source table that shows it, and one entry
// past the last pixel: bitmap pixel p fills the device pixels [starts[p], starts[p + 1]).
std::vector<int> runStartsOf(const std::vector<int>& sources, int count) {
    std::vector<int> starts(static_cast<std::size_t>(count) + 1);
    for (int pixel = 0; pixel <= count; ++pixel) {
        starts[static_cast<std::size_t>(pixel)] = static_cast<int>(
            std::lower_bound(sources.begin(), sources.end(), pixel) - sources.begin());
    }
    return starts;
}

// Every pixel of `source` written `k` times into `target`, `count` pixels.
template <int k>
void repeatPixels(const QRgb* source, QRgb* target, int count) {
    for (int pixel = 0; pixel < count; ++pixel) {
        for (int copy = 0; copy < k; ++copy) {
            target[pixel * k + copy] = source[pixel];
        }
    }
}

// Device columns [first, end) of a bitmap row at a whole scale k, where device column d shows
// bitmap pixel d / k, written to target[0 .. end - first).
void expandRow(const QRgb* source, QRgb* target, int first, int end, int k) {
    int column = first;
    for (; column < end && column % k != 0; ++column) {
        *target++ = source[column / k];
    }
    const int blocks = (end - column) / k;
    const QRgb* from = source + column / k;
    switch (k) {
    case 2:
        repeatPixels<2>(from, target, blocks);
        break;
    case 3:
        repeatPixels<3>(from, target, blocks);
        break;
    case 4:
        repeatPixels<4>(from, target, blocks);
        break;
    default:
        for (int block = 0; block < blocks; ++block) {
            std::fill(target + block * k, target + (block + 1) * k, from[block]);
        }
    }
    target += blocks * k;
    for (column += blocks * k; column < end; ++column) {
        *target++ = source[column / k];
    }
}

// The device rows of one strip: small enough to stay in the processor's cache between laying
// it out and drawing it.
constexpr int kStripRows = 32;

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
           sizeShown_ != mirror_.image().size() || widgetShown_ != size();
}

void ImageWidget::layOut() {
    scaleShown_ = bitmapScale();
    ratioShown_ = devicePixelRatioF();
    const QImage& picture = mirror_.image();
    sizeShown_ = picture.size();
    widgetShown_ = size();
    scaled_ = QImage();
    strip_ = QImage();
    if (scaleShown_ == 1.0 || picture.isNull()) {
        columnSource_.clear();
        rowSource_.clear();
        columnStart_.clear();
        coverWidget(picture.size());
        return;
    }
    // The picture covers the widget where the bitmap reaches that far, and no further.
    const int columns = std::min(deviceLengthOf(width(), ratioShown_),
                                 deviceLengthOf(picture.width(), scaleShown_));
    const int rows = std::min(deviceLengthOf(height(), ratioShown_),
                              deviceLengthOf(picture.height(), scaleShown_));
    columnSource_ = sourcesOf(columns, picture.width(), scaleShown_);
    rowSource_ = sourcesOf(rows, picture.height(), scaleShown_);
    devicePicture_ = QSize(columns, rows);
    wholeScale_ = scaleShown_ == std::floor(scaleShown_) ? static_cast<int>(scaleShown_) : 0;
    columnStart_ =
        wholeScale_ > 0 ? std::vector<int>() : runStartsOf(columnSource_, picture.width());
    if (ratioShown_ == std::floor(ratioShown_)) {
        // A whole number of device pixels per logical pixel: every logical rectangle starts
        // on a device pixel, and a strip drawn there maps one to one.
        const int ratio = static_cast<int>(ratioShown_);
        const int stripRows = std::max(ratio, kStripRows / ratio * ratio);
        strip_ = QImage(std::max(columns, 1), stripRows, QImage::Format_RGB32);
        strip_.setDevicePixelRatio(ratioShown_);
    } else {
        scaled_ = QImage(columns, rows, QImage::Format_RGB32);
        scaled_.setDevicePixelRatio(ratioShown_);
        scaleRect(picture.rect());
    }
    coverWidget(devicePicture_);
}

void ImageWidget::scaleRect(const QRect& bitmapRect) {
    if (scaled_.isNull()) {
        return;
    }
    const auto [firstRow, endRow] =
        deviceRangeOf(rowSource_, bitmapRect.top(), bitmapRect.bottom());
    const auto [firstColumn, endColumn] =
        deviceRangeOf(columnSource_, bitmapRect.left(), bitmapRect.right());
    const QRect device(QPoint(firstColumn, firstRow), QPoint(endColumn - 1, endRow - 1));
    layOutDevicePixels(scaled_, device, device.topLeft());
}

void ImageWidget::layOutDevicePixels(QImage& target, const QRect& deviceRect,
                                     QPoint targetOrigin) const {
    if (deviceRect.isEmpty()) {
        return;
    }
    const QImage& picture = mirror_.image();
    const int firstColumn = deviceRect.left();
    const int endColumn = deviceRect.right() + 1;
    const int firstSource = columnSource_[static_cast<std::size_t>(firstColumn)];
    const int lastSource = columnSource_[static_cast<std::size_t>(endColumn - 1)];
    const auto rowBytes = static_cast<std::size_t>(deviceRect.width()) * sizeof(QRgb);
    const QRgb* laidOut = nullptr; // the target row above, when it shows the same bitmap row
    for (int row = deviceRect.top(); row <= deviceRect.bottom(); ++row) {
        // Device column c goes to line[c - firstColumn].
        QRgb* const line =
            reinterpret_cast<QRgb*>(target.scanLine(row - deviceRect.top() + targetOrigin.y())) +
            targetOrigin.x();
        const int sourceRow = rowSource_[static_cast<std::size_t>(row)];
        if (laidOut != nullptr && rowSource_[static_cast<std::size_t>(row - 1)] == sourceRow) {
            std::memcpy(line, laidOut, rowBytes);
        } else if (wholeScale_ > 0) {
            expandRow(reinterpret_cast<const QRgb*>(picture.constScanLine(sourceRow)), line,
                      firstColumn, endColumn, wholeScale_);
        } else {
            // Each bitmap pixel fills the run of device columns that show it.
            const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(sourceRow));
            for (int column = firstSource; column <= lastSource; ++column) {
                const int from =
                    std::max(columnStart_[static_cast<std::size_t>(column)], firstColumn);
                const int to =
                    std::min(columnStart_[static_cast<std::size_t>(column) + 1], endColumn);
                if (from < to) {
                    std::fill(line + (from - firstColumn), line + (to - firstColumn),
                              source[column]);
                }
            }
        }
        laidOut = line;
    }
}

void ImageWidget::paintInStrips(QPainter& painter, const QRegion& region) {
    const int ratio = static_cast<int>(ratioShown_);
    const QRect picture(QPoint(0, 0), devicePicture_);
    for (const QRect& logical : region) {
        const QRect device = QRect(logical.x() * ratio, logical.y() * ratio,
                                   logical.width() * ratio, logical.height() * ratio) &
                             picture;
        for (int top = device.top(); top <= device.bottom(); top += strip_.height()) {
            const QRect band(device.left(), top, device.width(),
                             std::min(strip_.height(), device.bottom() + 1 - top));
            layOutDevicePixels(strip_, band, QPoint(0, 0));
            // The band starts on a logical pixel: its device coordinates are multiples of the
            // ratio.
            painter.drawImage(QPointF(band.left() / ratio, band.top() / ratio), strip_,
                              QRect(0, 0, band.width(), band.height()));
        }
    }
}

// Where the picture covers the whole widget, the paint sets every pixel and the window need not
// fill the widget's area with its background first; where it leaves a band, the band shows the
// window's background as before.
void ImageWidget::coverWidget(QSize devicePicture) {
    const bool covers = devicePicture.width() >= deviceLengthOf(width(), ratioShown_) &&
                        devicePicture.height() >= deviceLengthOf(height(), ratioShown_);
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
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

void ImageWidget::paintEvent(QPaintEvent* event) {
    if (layoutOutdated()) {
        layOut(); // moved to a screen of another scale
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!strip_.isNull()) {
        paintInStrips(painter, event->region());
        return;
    }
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
