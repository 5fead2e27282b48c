#pragma once

#include "ui/image.h"
#include "ui/qt/bitmap_mirror.h"
#include "ui/qt/control_widget.h"

#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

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
    // Whether the device picture must be laid out afresh (new scale, size or picture size).
    bool layoutOutdated() const;
    // Lays out the device picture for the present scale and copies the whole mirror into it.
    void layOut();
    // Copies the mirror's pixels in a rectangle of bitmap pixels into the device picture.
    void scaleRect(const QRect& bitmapRect);
    // The visible bitmap pixel a device column or row shows, or, for a point outside the
    // picture, the bitmap pixel the mapping gives without bounds.
    int bitmapColumnOf(int deviceColumn) const;
    int bitmapRowOf(int deviceRow) const;

    Image& image_;
    EventSink& sink_;
    BitmapMirror mirror_;
    std::optional<Cursor> cursor_; // the cursor last shown; none before the first refresh

    // The picture at device resolution, for any scale other than 1 (where the mirror is drawn
    // as it is), with the bitmap column and row each device column and row shows.
    QImage scaled_;
    double scaleShown_ = 0;
    double ratioShown_ = 0;
    QSize sizeShown_;
    std::vector<int> columnSource_;
    std::vector<int> rowSource_;
};

} // namespace tilvard::ui::qt
