#pragma once

#include "ui/component.h"
#include "ui/font.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tilvard::ui {

enum class WindowState { Normal, Minimized };

// A top-level window: its caption, state and the components on it in creation order. Members
// of a derived form register themselves with add(); components made at run time are owned by
// the form through create().
class Form {
public:
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form() = default;

    std::string caption;
    bool enabled = true;
    WindowState windowState = WindowState::Normal;
    int clientWidth = 0;
    int clientHeight = 0;
    bool toolWindow = false; // small caption bar, fixed size
    bool centredOnScreen = false;
    Font font;

    // Asks the user a question to be answered yes or no. The window backs it with a message
    // box and a test scripts it; with nothing to ask, the answer is yes.
    std::function<bool(const std::string& question)> askYesNo;
    bool ask(const std::string& question) const { return askYesNo ? askYesNo(question) : true; }

    const std::vector<Component*>& components() const { return components_; }

    template <typename T>
    T& add(T& component) {
        components_.push_back(&component);
        return component;
    }

    template <typename T, typename... Args>
    T& create(Args&&... args) {
        owned_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return add(static_cast<T&>(*owned_.back()));
    }

private:
    std::vector<Component*> components_;
    std::vector<std::unique_ptr<Component>> owned_;
};

} // namespace tilvard::ui
