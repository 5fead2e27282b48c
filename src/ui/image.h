#pragma once

#include "ui/bitmap.h"
#include "ui/canvas.h"
#include "ui/component.h"
#include "ui/keys.h"

#include <functional>

namespace tilvard::ui {

enum class Cursor { Default, Cross };

// A control that shows the top-left part of its bitmap, neither stretched nor centred, and
// reports mouse events in its own pixel coordinates.
class Image : public Control {
public:
    using Control::Control;

    Cursor cursor = Cursor::Default;
    std::function<void(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y)> onMouseUp;

    Bitmap& picture() { return picture_; }
    const Bitmap& picture() const { return picture_; }
    // Gives the image its own copy of the bitmap; the canvas keeps its pen and brush.
    void setPicture(const Bitmap& bitmap) { picture_ = bitmap; }
    Canvas& canvas() { return canvas_; }

    // The modifier keys held with the event being delivered; the handlers read them.
    Modifiers modifiers;

    void mouseDown(int x, int y, Modifiers held = {}) { fire(onMouseDown, x, y, held); }
    void mouseMove(int x, int y, Modifiers held = {}) { fire(onMouseMove, x, y, held); }
    void mouseUp(int x, int y, Modifiers held = {}) { fire(onMouseUp, x, y, held); }

private:
    void fire(const std::function<void(int, int)>& handler, int x, int y, Modifiers held) {
        modifiers = held;
        if (handler) {
            handler(x, y);
        }
    }

    Bitmap picture_;
    Canvas canvas_{picture_};
};

} // namespace tilvard::ui
