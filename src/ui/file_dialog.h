#pragma once

#include "ui/component.h"

#include <functional>

namespace tilvard::ui {

// A modal file dialog. The window backs `chooser` with a real file chooser and a test scripts
// it; the chooser sets fileName and returns whether a file was chosen.
class FileDialog : public Component {
public:
    using Component::Component;

    std::string filter; // "Description|pattern" pairs, separated by "|"
    // The filter the dialog starts with and, after a run, the one the user chose: 1 for the
    // first pair.
    int filterIndex = 1;
    std::string fileName;
    // Where the dialog starts when fileName names no folder; empty for the window's default.
    std::string initialDirectory;
    std::function<bool(FileDialog&)> chooser;

    // Shows the dialog; false when it was cancelled (or nothing can show it).
    bool execute() { return chooser ? chooser(*this) : false; }
};

class OpenDialog : public FileDialog {
public:
    using FileDialog::FileDialog;
};

class SaveDialog : public FileDialog {
public:
    using FileDialog::FileDialog;
};

} // namespace tilvard::ui
