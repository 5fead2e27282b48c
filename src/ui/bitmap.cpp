/*
 * Resizing fills a fresh black buffer, copies the overlapping area into it and only then replaces
 * the old pixels.
 */
#include "ui/bitmap.h"

#include <algorithm>

namespace tilvard::ui {

void Bitmap::setSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<Colour> resized(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                clBlack);
    for (int y = 0; y < std::min(height, height_); ++y) {
        for (int x = 0; x < std::min(width, width_); ++x) {
            resized[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] = pixel(x, y);
        }
    }
    // The old width_ must stand until the copy is done, since pixel() indexes with it.
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

} // namespace tilvard::ui
