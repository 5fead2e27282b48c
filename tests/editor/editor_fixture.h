#pragma once

#include "editor/Unit1.h"
#include "support/temp_dir.h"

#include <memory>

namespace tilvard::testing {

// A freshly created editor window on a temporary program directory, started as the editor job
// is (argument 1 is the access code, so loading and saving use the dialogs).
struct EditorFixture {
    explicit EditorFixture(std::vector<std::string> arguments = {"editor"}) {
        arguments.insert(arguments.begin(), (programDirectory / "tilvard").string());
        form =
            std::make_unique<editor::TForm1>(os::CommandLine(arguments), programDirectory.path());
    }

    layout::TLayer& layer(int number) const { return *form->model.layer(number); }

    TempDir programDirectory;
    std::unique_ptr<editor::TForm1> form;
};

} // namespace tilvard::testing
