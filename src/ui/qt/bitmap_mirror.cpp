/*
 * Keeps a QImage in step with a bitmap by comparing it with shown_, the pixels copied last time. A
 * change of size rebuilds everything; otherwise update() finds one rectangle around all
 * differences, and copyRect() writes it to both shown_ and the image, so the next comparison
 * starts from what is displayed.
 */
#include "ui/qt/bitmap_mirror.h"

#include <algorithm>
#include <cstring>

namespace tilvard::ui::qt {

QRect BitmapMirror::update(const Bitmap& bitmap, int width, int height) {
    const int w = std::clamp(bitmap.width(), 0, std::max(width, 0));
    const int h = std::clamp(bitmap.height(), 0, std::max(height, 0));
    if (image_.width() != w || image_.height() != h) {
        image_ = QImage(w, h, QImage::Format_RGB32);
        shown_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        copyRect(bitmap, QRect(0, 0, w, h));
        return QRect(0, 0, w, h);
    }
    if (w == 0 || h == 0) {
        return {};
    }

    const Colour* source = bitmap.pixels().data();
    const auto rowBytes = static_cast<std::size_t>(w) * sizeof(Colour);
    int top = -1;
    int bottom = -1;
    // Starts beyond both ends, so the first differing row sets left and right through min and max.
    int left = w;
    int right = -1;
    for (int y = 0; y < h; ++y) {
        // The two buffers have different row lengths: the bitmap's full width here, only the
        // visible width w in shown_.
        const Colour* now = source + static_cast<std::ptrdiff_t>(y) * bitmap.width();
        const Colour* before = shown_.data() + static_cast<std::ptrdiff_t>(y) * w;
        if (std::memcmp(now, before, rowBytes) == 0) {
            continue;
        }
        if (top < 0) {
            top = y;
        }
        bottom = y;
        int first = 0;
        // Needs no bounds check: memcmp found a difference in this row, so this scan and the one
        // from the right both stop.
        while (now[first] == before[first]) {
            ++first;
        }
        int last = w - 1;
        while (now[last] == before[last]) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) {
        return {};
    }
    // Both corners are inclusive: differences at (3, 2) and (7, 5) give a rectangle 5 wide and 4
    // high.
    const QRect changed(QPoint(left, top), QPoint(right, bottom));
    copyRect(bitmap, changed);
    return changed;
}

void BitmapMirror::copyRect(const Bitmap& bitmap, const QRect& rect) {
    const int w = image_.width();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const Colour* source =
            bitmap.pixels().data() + static_cast<std::ptrdiff_t>(y) * bitmap.width();
        Colour* shown = shown_.data() + static_cast<std::ptrdiff_t>(y) * w;
        auto* target = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            shown[x] = source[x];
            target[x] = toQRgb(source[x]);
        }
    }
}

} // namespace tilvard::ui::qt
