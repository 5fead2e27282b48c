#pragma once

#include "ui/colour.h"

#include <string>

namespace tilvard::ui {

// A font as the window describes it. `height` is in pixels at 96 dots per inch; a negative
// height is the character height without internal leading (so -11 is an 8-point font).
struct Font {
    std::string name = "MS Sans Serif";
    int height = -11;
    Colour colour = clWindowText;

    // The height of a font of the given size in points at 96 dots per inch.
    static constexpr int heightForPoints(int points) { return -(points * 96 + 36) / 72; }
    int points() const { return (-height * 72 + 48) / 96; }
};

} // namespace tilvard::ui
