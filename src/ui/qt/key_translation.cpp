/*
 * Turns a Qt key code and its modifiers into the form's own key press. The modifiers are screened
 * first, then a lookup names the key, and a key without a name ends the translation with no
 * result. Whether Shift is reported depends on the key found, so that flag is settled last.
 */
#include "ui/qt/key_translation.h"

namespace tilvard::ui::qt {
namespace {

// Keys whose character already says what Shift would: the modifier is not passed on.
bool isCharacterKey(Key key) {
    return key == Key::plus || key == Key::minus || (key >= Key::digit0 && key <= Key::digit9);
}

std::optional<Key> keyFor(int key, bool control) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Relies on the digits of Key being declared in a row, as Qt's are: Qt::Key_3 lies 3 past
        // Qt::Key_0 and gives digit0 + 3.
        return static_cast<Key>(static_cast<int>(Key::digit0) + (key - Qt::Key_0));
    }
    switch (key) {
    case Qt::Key_Plus:
        return Key::plus;
    case Qt::Key_Equal:
        // Without Control the key has no name, so a typed "=" gives no key press.
        return control ? std::optional<Key>(Key::plus) : std::nullopt;
    case Qt::Key_Minus:
        return Key::minus;
    case Qt::Key_Left:
        return Key::left;
    case Qt::Key_Right:
        return Key::right;
    case Qt::Key_Up:
        return Key::up;
    case Qt::Key_Down:
        return Key::down;
    case Qt::Key_Home:
        return Key::home;
    case Qt::Key_F1:
        return Key::f1;
    case Qt::Key_F2:
        return Key::f2;
    case Qt::Key_F3:
        return Key::f3;
    case Qt::Key_F4:
        return Key::f4;
    case Qt::Key_F5:
        return Key::f5;
    case Qt::Key_E:
        return Key::letterE;
    case Qt::Key_N:
        return Key::letterN;
    case Qt::Key_O:
        return Key::letterO;
    case Qt::Key_R:
        return Key::letterR;
    case Qt::Key_S:
        return Key::letterS;
    case Qt::Key_Y:
        return Key::letterY;
    case Qt::Key_Z:
        return Key::letterZ;
    case Qt::Key_A:
        return Key::letterA;
    case Qt::Key_C:
        return Key::letterC;
    case Qt::Key_M:
        return Key::letterM;
    case Qt::Key_V:
        return Key::letterV;
    case Qt::Key_X:
        return Key::letterX;
    case Qt::Key_Delete:
        return Key::deleteKey;
    case Qt::Key_Escape:
        return Key::escape;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<KeyPress> toKeyPress(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testAnyFlags(Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt; // the desktop's and the window manager's keys
    }
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const std::optional<Key> named = keyFor(key, control);
    if (!named) {
        return std::nullopt;
    }
    // Needs the named key, so it follows the lookup: Ctrl+Shift with Qt::Key_Plus gives plus with
    // control true and shift false, while Shift+Left keeps its shift.
    const bool shift = modifiers.testFlag(Qt::ShiftModifier) && !isCharacterKey(*named);
    return KeyPress{*named, control, shift};
}

} // namespace tilvard::ui::qt
