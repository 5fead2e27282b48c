#pragma once

#include "editor/Unit1.h"
#include "layout/ranges.h"
#include "support/layout_fixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace tilvard::testing {

// One thing that happens to the editor window: a pointer move, a press or release on the
// board, a timer tick, a click of one of the window's buttons or a key.
struct Event {
    enum class Kind {
        MoveTo,             // the pointer to board pixel (a, b)
        MoveBy,             // the pointer by (a, b) pixels
        MoveToCell,         // the pointer into the middle of cell (a, b) of the current layer
        Press,              // a mouse button goes down on the board
        Release,            // and up again
        Click,              // Press then Release
        Blink,              // casovani ticks
        DoubleClickTimeout, // dvojklik ticks
        Plus,               // "+"
        Minus,              // "-"
        Select,             // the select button of layer a
        Hide,               // the hide toggle of layer a
        Key,                // key a (a ui::Key) with Ctrl when b & 1, Shift when b & 2
        PressHolding,       // a press with Ctrl held when a & 1, Shift when a & 2
        Resize,             // the user gives the window a client area of a x b pixels
        Hold, // the pointer moves from now on with Ctrl held when a & 1, Shift when a & 2
    };
    Kind kind;
    int a = 0;
    int b = 0;
};

inline Event moveTo(int x, int y) {
    return {Event::Kind::MoveTo, x, y};
}
inline Event moveBy(int dx, int dy) {
    return {Event::Kind::MoveBy, dx, dy};
}
inline Event toCell(int x, int y) {
    return {Event::Kind::MoveToCell, x, y};
}
inline Event press() {
    return {Event::Kind::Press};
}
inline Event pressHolding(bool control, bool shift) {
    return {Event::Kind::PressHolding, (control ? 1 : 0) | (shift ? 2 : 0)};
}
inline Event release() {
    return {Event::Kind::Release};
}
inline Event click() {
    return {Event::Kind::Click};
}
inline Event blink() {
    return {Event::Kind::Blink};
}
inline Event doubleClickTimeout() {
    return {Event::Kind::DoubleClickTimeout};
}
inline Event plus() {
    return {Event::Kind::Plus};
}
inline Event minus() {
    return {Event::Kind::Minus};
}
inline Event select(int layer) {
    return {Event::Kind::Select, layer};
}
inline Event hide(int layer) {
    return {Event::Kind::Hide, layer};
}
inline Event hold(bool control, bool shift) {
    return {Event::Kind::Hold, (control ? 1 : 0) | (shift ? 2 : 0)};
}
inline Event resize(int width, int height) {
    return {Event::Kind::Resize, width, height};
}
inline Event keyPress(ui::Key key, bool control = false, bool shift = false) {
    return {Event::Kind::Key, static_cast<int>(key), (control ? 1 : 0) | (shift ? 2 : 0)};
}

// Delivers events to a window as its view would: the board gets pointer positions in its own
// pixels, the timers tick, the buttons are clicked.
class MouseScript {
public:
    explicit MouseScript(editor::TForm1& form) : form_(form) {}

    void run(const Event& event) {
        using Kind = Event::Kind;
        switch (event.kind) {
        case Kind::MoveTo:
            move(event.a, event.b);
            break;
        case Kind::MoveBy:
            move(pointerX_ + event.a, pointerY_ + event.b);
            break;
        case Kind::MoveToCell: {
            const int cell = form_.cellSize;
            move((event.a - 1) * cell + form_.layerShift + cell / 2,
                 (event.b - 1) * cell + cell / 2);
            break;
        }
        case Kind::Press:
            form_.plocha.mouseDown(pointerX_, pointerY_);
            break;
        case Kind::PressHolding:
            form_.plocha.mouseDown(pointerX_, pointerY_, {(event.a & 2) != 0, (event.a & 1) != 0});
            break;
        case Kind::Release:
            form_.plocha.mouseUp(pointerX_, pointerY_);
            break;
        case Kind::Click:
            form_.plocha.mouseDown(pointerX_, pointerY_);
            form_.plocha.mouseUp(pointerX_, pointerY_);
            break;
        case Kind::Blink:
            form_.casovani.tick();
            break;
        case Kind::DoubleClickTimeout:
            form_.dvojklik.tick();
            break;
        case Kind::Plus:
            form_.pridejKostku.click();
            break;
        case Kind::Minus:
            form_.uberKostku.click();
            break;
        case Kind::Select:
            form_.model.layer(event.a)->selectButton->click();
            break;
        case Kind::Hide:
            form_.model.layer(event.a)->hideToggle->click();
            break;
        case Kind::Resize:
            form_.onResize(event.a, event.b);
            break;
        case Kind::Hold:
            held_ = {(event.a & 2) != 0, (event.a & 1) != 0};
            break;
        case Kind::Key:
            form_.onKeyDown(ui::KeyPress{static_cast<ui::Key>(event.a), (event.b & 1) != 0,
                                         (event.b & 2) != 0});
            break;
        }
    }

    void run(const std::vector<Event>& events) {
        for (const Event& event : events) {
            run(event);
        }
    }

    int pointerX() const { return pointerX_; }
    int pointerY() const { return pointerY_; }

private:
    void move(int x, int y) {
        pointerX_ = x;
        pointerY_ = y;
        form_.plocha.mouseMove(x, y, held_);
    }

    editor::TForm1& form_;
    int pointerX_ = 0;
    int pointerY_ = 0;
    ui::Modifiers held_;
};

// Every tile of the model, layer 1 first, each layer in chain order.
inline std::vector<Place> tilesOf(const layout::Model& model) {
    std::vector<Place> places;
    for (const layout::TLayer& layer : layout::layers(model)) {
        const std::vector<Place> chain = chainOf(layer);
        places.insert(places.end(), chain.begin(), chain.end());
    }
    return places;
}

inline void PrintTo(const Place& place, std::ostream* out) {
    *out << "(" << place.x << "," << place.y << ",L" << place.layer << ")";
}

} // namespace tilvard::testing
