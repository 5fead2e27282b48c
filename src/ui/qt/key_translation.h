#pragma once

#include "ui/keys.h"

#include <Qt>
#include <optional>

namespace tilvard::ui::qt {

// The form's key for a Qt key event, or none for a key the form has no name for. Control
// and Shift are passed on, except that a Shift needed to type "+" (or a digit on some
// layouts) is not: "+" is "+" whichever way it was typed. Ctrl+= counts as Ctrl+Plus, since
// on many keyboards "+" is the shifted "=". Keypad keys count as the main keys; keys
// with Alt or Meta are left to the desktop.
std::optional<KeyPress> toKeyPress(int key, Qt::KeyboardModifiers modifiers);

} // namespace tilvard::ui::qt
