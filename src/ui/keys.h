#pragma once

namespace tilvard::ui {

// The keys a form reacts to, named by what is on the key. The window translates its toolkit's
// key events to these; a test sends them directly.
enum class Key {
    other,
    digit0,
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    digit6,
    digit7,
    digit8,
    digit9,
    plus,
    minus,
    left,
    right,
    up,
    down,
    home,
    f1,
    f2,
    f3,
    f4,
    f5,
    letterE,
    letterN,
    letterO,
    letterR,
    letterS,
    letterY,
    letterZ,
    letterA,
    letterC,
    letterM,
    letterV,
    letterX,
    deleteKey,
    escape,
};

// The modifier keys held with a mouse event.
struct Modifiers {
    bool shift = false;
    bool control = false;
    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

struct KeyPress {
    Key key = Key::other;
    bool control = false;
    bool shift = false;
    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

} // namespace tilvard::ui
