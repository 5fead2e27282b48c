#pragma once

#include "ui/component.h"

#include <functional>

namespace tilvard::ui {

// A timer whose interval and enabled state are plain values. Nothing here reads a clock: the
// window's event loop, or a test, calls tick() when an interval has passed.
class Timer : public Component {
public:
    using Component::Component;

    int interval = 1000; // milliseconds
    bool enabled = true;
    std::function<void()> onTimer;

    // One elapsed interval: runs the handler when the timer is enabled.
    void tick() {
        if (enabled && onTimer) {
            onTimer();
        }
    }
};

} // namespace tilvard::ui
