#pragma once

#include "ui/colour.h"
#include "ui/component.h"
#include "ui/font.h"

#include <string>

namespace tilvard::ui {

// One line of text in a rectangle of the form, left-aligned and vertically centred; text that
// does not fit is cut at the right edge.
class Label : public Control {
public:
    using Control::Control;

    std::string text;
    Font font;
};

} // namespace tilvard::ui
