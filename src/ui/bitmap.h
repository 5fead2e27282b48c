#pragma once

#include "ui/colour.h"

#include <vector>

namespace tilvard::ui {

// A 32-bit bitmap: one Colour per pixel, rows top to bottom. Copies are deep.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height) { setSize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    // Resizes, keeping the pixels that stay inside; new pixels are black.
    void setSize(int width, int height);

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Precondition: contains(x, y).
    Colour pixel(int x, int y) const { return pixels_[index(x, y)]; }
    Colour& pixel(int x, int y) { return pixels_[index(x, y)]; }
    const std::vector<Colour>& pixels() const { return pixels_; }
    // The pixels of row y, left to right. Precondition: 0 <= y < height().
    Colour* row(int y) { return pixels_.data() + index(0, y); }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Colour> pixels_;
};

} // namespace tilvard::ui
