#pragma once

#include <cmath>

namespace tilvard::ui::qt {

// How a bitmap is laid on device pixels when one bitmap pixel covers `scale` device pixels (the
// screen scale times the window's zoom). The drawing and the pointer use the same two
// functions, so a click always reaches the bitmap pixel drawn under it.

// The bitmap pixel a device pixel shows: the one whose block holds the device pixel's centre.
// For a whole scale k this is d / k, so every bitmap pixel is an exact k x k block; otherwise
// it is the nearest neighbour. Negative device pixels give negative bitmap pixels.
inline int bitmapPixelOf(int devicePixel, double scale) {
    return static_cast<int>(std::floor((devicePixel + 0.5) / scale));
}

// The device pixel under a position in logical pixels. Positions come from device pixels
// divided by the ratio, so the product is a whole number up to rounding, which the small
// allowance absorbs.
inline int devicePixelOf(double logical, double devicePixelRatio) {
    return static_cast<int>(std::floor(logical * devicePixelRatio + 1e-6));
}

// How many device pixels cover a length in logical pixels.
inline int deviceLengthOf(int logical, double devicePixelRatio) {
    return static_cast<int>(std::ceil(logical * devicePixelRatio - 1e-6));
}

} // namespace tilvard::ui::qt
