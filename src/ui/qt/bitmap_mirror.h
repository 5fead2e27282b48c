#pragma once

#include "ui/bitmap.h"

#include <QImage>
#include <QRect>
#include <vector>

namespace tilvard::ui::qt {

// A QImage copy of the visible part of a ui::Bitmap, brought up to date on request. The ui::
// objects have no change notifications, so the mirror keeps the last pixels it copied and
// finds what changed by comparing rows: a blink of the cursor frame repaints 26 x 26 pixels,
// not the board.
class BitmapMirror {
public:
    // Copies the bitmap's top-left width x height pixels (fewer when the bitmap is smaller).
    // Returns the changed part in bitmap pixels; empty when nothing changed.
    QRect update(const Bitmap& bitmap, int width, int height);

    // RGB32, opaque; the size of the visible part.
    const QImage& image() const { return image_; }

private:
    void copyRect(const Bitmap& bitmap, const QRect& rect);

    QImage image_;
    std::vector<Colour> shown_; // the copied pixels, row by row, image_'s width per row
};

// A pixel of a ui::Bitmap in QImage's RGB32 form (alpha 0xff).
inline QRgb toQRgb(Colour colour) {
    return 0xff000000u | colour;
}

} // namespace tilvard::ui::qt
