#pragma once

#include "ui/colour.h"
#include "ui/component.h"
#include "ui/font.h"

#include <string>

namespace tilvard::ui {

// Text in a rectangle of the form, left-aligned and vertically centred: one line, cut at the
// right edge, or with wordWrap broken at spaces into as many lines as the rectangle holds.
class Label : public Control {
public:
    using Control::Control;

    std::string text;
    Font font;
    bool wordWrap = false;
};

} // namespace tilvard::ui
