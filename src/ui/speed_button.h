#pragma once

#include "ui/component.h"
#include "ui/font.h"

#include <functional>

namespace tilvard::ui {

// A push button without focus. Its enabled and flat states are state that other code reads
// back: the editor marks the current layer and hidden layers with them.
class SpeedButton : public Control {
public:
    using Control::Control;

    std::string caption;
    Font font;
    int tag = 0;
    bool flat = false;
    std::function<void(SpeedButton&)> onClick;

    // The click action: runs the handler even while the button is disabled, as code that
    // fires a click expects. The view delivers a user's click only to an enabled button.
    void click() {
        if (onClick) {
            onClick(*this);
        }
    }
};

} // namespace tilvard::ui
