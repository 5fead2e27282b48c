#pragma once

#include "ui/clipboard.h"
#include "ui/component.h"
#include "ui/font.h"
#include "ui/keys.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tilvard::ui {

enum class WindowState { Normal, Minimized, Maximized };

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
    bool toolWindow = false; // small caption bar, fixed size unless resizable
    bool centredOnScreen = false;
    Font font;

    // A resizable window can be resized and maximised by the user, but never made smaller
    // than minClientWidth x minClientHeight; the window manager is asked to resize it in steps
    // of sizeStep pixels from that size. All three in the form's pixels, scaled by the zoom.
    bool resizable = false;
    int minClientWidth = 0;
    int minClientHeight = 0;
    int sizeStep = 1;
    // The client area the user gave a resizable window (a resize, a maximise or its undoing),
    // in the form's pixels at the present zoom; called through the window's handler delivery.
    // The form takes the size into clientWidth and clientHeight (or another one, which the
    // window then takes).
    std::function<void(int width, int height)> onResize;
    // The largest client area a window can have on its screen at zoom 1: the screen's area
    // less the panels and the window's frame, in logical pixels. Zero while no window shows
    // the form. The window sets it before every event it delivers.
    int screenClientWidth = 0;
    int screenClientHeight = 0;

    // How many lines a text takes in the font, broken at spaces to the width in the form's
    // pixels (a word longer than the width takes a line of its own). The window backs it with
    // its fonts; without one, every text takes one line.
    std::function<int(const std::string& text, const Font& font, int width)> wrappedLines;
    int linesOf(const std::string& text, const Font& font, int width) const {
        return wrappedLines ? wrappedLines(text, font, width) : 1;
    }

    // Asks the user a question to be answered yes or no. The window backs it with a message
    // box and a test scripts it; with nothing to ask, the answer is yes.
    std::function<bool(const std::string& question)> askYesNo;
    bool ask(const std::string& question) const { return askYesNo ? askYesNo(question) : true; }

    // Shows a short text in a message window with an OK button (help, for instance) and
    // returns when the user has closed it. The window backs it; without one nothing is shown.
    std::function<void(const std::string& title, const std::string& text)> showInformation;
    void inform(const std::string& title, const std::string& text) const {
        if (showInformation) {
            showInformation(title, text);
        }
    }

    // Opens a file in the desktop's default program for its kind (a page in the web browser)
    // and returns at once; false when that could not be started. The window backs it with the
    // desktop's services and a test records the request; without either nothing opens.
    std::function<bool(const std::filesystem::path& file)> openWithDesktop;
    bool openOnDesktop(const std::filesystem::path& file) const {
        return openWithDesktop ? openWithDesktop(file) : false;
    }

    // Lets the user pick one of several items (the maps of a file, by name); nothing when the
    // user cancels. The window backs it with a list to choose from and a test scripts it; with
    // nothing to ask, the first item is taken. No items give nothing.
    std::function<std::optional<std::size_t>(const std::string& question,
                                             const std::vector<std::string>& items)>
        chooseFromList;
    std::optional<std::size_t> choose(const std::string& question,
                                      const std::vector<std::string>& items) const {
        if (items.empty()) {
            return std::nullopt;
        }
        return chooseFromList ? chooseFromList(question, items) : std::optional<std::size_t>(0);
    }

    // Lists of strings the user's configuration keeps between runs, by key (the recent files).
    // The window backs them with the desktop's settings store; without one nothing is kept and
    // every list reads empty.
    std::function<std::vector<std::string>(const std::string& key)> readStringList;
    std::function<void(const std::string& key, const std::vector<std::string>& list)>
        writeStringList;
    std::vector<std::string> storedList(const std::string& key) const {
        return readStringList ? readStringList(key) : std::vector<std::string>{};
    }
    void storeList(const std::string& key, const std::vector<std::string>& list) const {
        if (writeStringList) {
            writeStringList(key, list);
        }
    }

    // A key pressed while the window has the focus; set by the derived form, called by the
    // window (through its handler delivery, like every other event) and by tests.
    std::function<void(const KeyPress&)> onKeyDown;
    // The mouse wheel turned over the window, in whole notches: dy > 0 towards the user (down),
    // dx > 0 to the right (a sideways wheel, or the wheel with Shift held). Delivered like
    // onKeyDown.
    std::function<void(int dx, int dy)> onWheel;

    // Runs work that may take long. The window runs it on a worker thread and, when it is not
    // done after delayMs, shows a small modal window with the text and a cancel button; its
    // event loop keeps running meanwhile, and no other event reaches the form. Cancelling
    // requests a stop through the token and waits for the work to return. Returns false when
    // the user cancelled. With nothing to show a window (tests, the jobs without a window), the
    // work runs directly on the calling thread with a token that is never stopped.
    std::function<bool(const std::string& text, int delayMs,
                       const std::function<void(std::stop_token)>& work)>
        runInBackground;
    bool runWithProgress(const std::string& text, int delayMs,
                         const std::function<void(std::stop_token)>& work) const {
        if (runInBackground) {
            return runInBackground(text, delayMs, work);
        }
        work(std::stop_token{});
        return true;
    }

    // Tells the form, from any thread, that something finished off the event loop (a live
    // check); the window then calls the given function on the event loop, through its handler
    // delivery. Without a window, the function runs at once on the calling thread.
    std::function<void(std::function<void()>)> postToEventLoop;
    void post(std::function<void()> function) const {
        if (postToEventLoop) {
            postToEventLoop(std::move(function));
        } else {
            function();
        }
    }

    // The system clipboard, backed by the window's toolkit; see Clipboard.
    Clipboard clipboard;

    // The whole window scaled by a whole factor 1..4 (the zoom); the form's coordinates stay
    // unscaled. The window reads it after every event.
    int zoom = 1;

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
