#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tilvard::ui {

// What a program puts on the clipboard: its own data under its own type, and a text form for
// programs that know only text.
struct ClipboardContent {
    std::string mimeType;
    std::string data;
    std::string text;
};

// The system clipboard. The window backs `onWrite` and `onRead` with the toolkit's clipboard,
// so that what one window copies another pastes; without a window (tests, the jobs without a
// window) the content stays in this object.
class Clipboard {
public:
    std::function<void(const ClipboardContent&)> onWrite;
    // The data of the given type, else the clipboard's text, else nothing.
    std::function<std::optional<std::string>(const std::string& mimeType)> onRead;

    void write(const ClipboardContent& content) {
        if (onWrite) {
            onWrite(content);
        } else {
            local_ = content;
        }
    }

    std::optional<std::string> read(const std::string& mimeType) const {
        if (onRead) {
            return onRead(mimeType);
        }
        if (!local_) {
            return std::nullopt;
        }
        return local_->mimeType == mimeType ? local_->data : local_->text;
    }

private:
    std::optional<ClipboardContent> local_;
};

} // namespace tilvard::ui
