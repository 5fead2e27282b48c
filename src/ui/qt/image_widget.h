#pragma once

#include "ui/image.h"
#include "ui/qt/bitmap_mirror.h"
#include "ui/qt/control_widget.h"

#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;
class QRegion;

namespace tilvard::ui::qt {

// Shows a ui::Image: the top-left part of its bitmap, filling the widget, with one bitmap pixel
// on `bitmapScale()` device pixels (the screen scale times the window's zoom). At a whole scale
// every bitmap pixel is an exact block of device pixels; at a fractional screen scale (1.5)
// each device pixel shows its nearest bitmap pixel, so the picture stays crisp and no band is
// left uncovered. Mouse presses, moves with and without a button, and releases reach the
// image's handlers in bitmap pixels, mapped by the same rule as the drawing: a click lands on
// the bitmap pixel drawn under the pointer. Qt's implicit grab keeps delivering moves and the
// release while a button pressed here is held outside, with coordinates beyond the image's
// edges.
//
// Only what changed is painted: a refresh finds the changed rectangle of the bitmap and asks
// for that part alone. At a whole device pixel ratio (1 or 2) a paint lays the region out on
// device pixels a strip of rows at a time, straight from the mirror, and draws each strip while
// it is still in the processor's cache; a device row that shows the same bitmap row as the one
// above is a copy of it. Where the picture covers the widget, the window does not fill the
// widget's area with its background first. At a fractional ratio, where a strip could not start
// on a device pixel, a picture at device resolution is kept up to date instead.
class ImageWidget : public QWidget {
public:
    ImageWidget(Image& image, EventSink& sink, QWidget* parent);

    // Mirrors the image's place, visibility, cursor and whatever changed in its picture.
    void refresh();

    const Image& image() const { return image_; }
    // Device pixels per bitmap pixel at the present screen scale and zoom.
    double bitmapScale() const;
    // The bitmap pixel under a point in widget coordinates; outside the picture for points
    // outside the widget.
    QPoint bitmapPoint(QPointF position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class MouseAction { Down, Move, Up };
    void deliverMouse(MouseAction action, const QMouseEvent& event);
    QRect widgetRectOf(const QRect& bitmapRect) const;
    // Whether the device picture must be laid out afresh (new scale, widget size or picture
    // size).
    bool layoutOutdated() const;
    // Builds the tables of the present scale and, at a fractional device pixel ratio, the device
    // picture with the whole mirror copied into it.
    void layOut();
    // Marks the widget opaque to the window when the device picture covers it whole.
    void coverWidget(QSize devicePicture);
    // Copies the mirror's pixels in a rectangle of bitmap pixels into the device picture, where
    // there is one.
    void scaleRect(const QRect& bitmapRect);
    // Writes the pixels a rectangle of device pixels shows into `target`, the rectangle's
    // top-left going to `targetOrigin`. A device row that shows the same bitmap row as the one
    // above it is a copy of that row.
    void layOutDevicePixels(QImage& target, const QRect& deviceRect, QPoint targetOrigin) const;
    // Paints a region at a whole device pixel ratio strip by strip, each laid out from the
    // mirror just before it is drawn.
    void paintInStrips(QPainter& painter, const QRegion& region);
    // The visible bitmap pixel a device column or row shows, or, for a point outside the
    // picture, the bitmap pixel the mapping gives without bounds.
    int bitmapColumnOf(int deviceColumn) const;
    int bitmapRowOf(int deviceRow) const;

    Image& image_;
    EventSink& sink_;
    BitmapMirror mirror_;
    std::optional<Cursor> cursor_; // the cursor last shown; none before the first refresh

    // At a fractional device pixel ratio, the picture at device resolution, kept up to date
    // with the mirror (scaled_); at a whole ratio other than scale 1, a strip of device rows
    // that paintEvent lays out from the mirror and draws, one after another, over the region
    // it paints (strip_). At scale 1 the mirror is drawn as it is. The tables give the bitmap
    // column and row each device column and row shows.
    QImage scaled_;
    QImage strip_;
    QSize devicePicture_; // the device pixels the picture covers
    int wholeScale_ = 0;  // device pixels per bitmap pixel where that is whole, else 0
    double scaleShown_ = 0;
    double ratioShown_ = 0;
    QSize sizeShown_;
    QSize widgetShown_;
    std::vector<int> columnSource_;
    std::vector<int> rowSource_;
    // At a fractional scale, the first device column of each bitmap column and one past the
    // last.
    std::vector<int> columnStart_;
};

} // namespace tilvard::ui::qt
