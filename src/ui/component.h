#pragma once

#include <string>

namespace tilvard::ui {

// Anything a form holds: visible controls, timers and dialogs. The view that shows a form
// walks its components in creation order and finds each kind with dynamic_cast.
class Component {
public:
    explicit Component(std::string name) : name_(std::move(name)) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// A component with a place on the form, in client-area pixels.
class Control : public Component {
public:
    using Component::Component;

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool enabled = true;
    // A short explanation the window shows when the pointer rests on the control; empty for
    // none.
    std::string hint;

    void setBounds(int newLeft, int newTop, int newWidth, int newHeight) {
        left = newLeft;
        top = newTop;
        width = newWidth;
        height = newHeight;
    }
};

} // namespace tilvard::ui
