#pragma once

#include "ui/image.h"
#include "ui/qt/bitmap_mirror.h"
#include "ui/qt/control_widget.h"

#include <QWidget>
#include <optional>

namespace tilvard::ui::qt {

// Shows a ui::Image: the top-left part of its bitmap, each bitmap pixel on a whole number of
// device pixels (one at scale 1, k x k at a screen scale of k), so the picture never blurs.
// Mouse presses, moves with and without a button, and releases reach the image's handlers in
// bitmap pixels; Qt's implicit grab keeps delivering moves and the release while a button
// pressed here is held outside, with coordinates beyond the image's edges.
class ImageWidget : public QWidget {
public:
    ImageWidget(Image& image, EventSink& sink, QWidget* parent);

    // Mirrors the image's place, visibility, cursor and whatever changed in its picture.
    void refresh();

    const Image& image() const { return image_; }
    // The whole factor of device pixels per bitmap pixel at the widget's present screen scale.
    int scaleFactor() const;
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

    Image& image_;
    EventSink& sink_;
    BitmapMirror mirror_;
    std::optional<Cursor> cursor_; // the cursor last shown; none before the first refresh
};

} // namespace tilvard::ui::qt
