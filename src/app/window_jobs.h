#pragma once

#include "ui/form.h"

namespace tilvard::app {

inline constexpr const char* kInfoCaption = "Tilvard, verze 1.02";

// The info job's window: the editor as creation leaves it, under the title and version, taking
// no input. Its timers keep running, so the cursor frame goes on blinking.
inline void makeInfoWindow(ui::Form& form) {
    form.caption = kInfoCaption;
    form.enabled = false;
}

} // namespace tilvard::app
