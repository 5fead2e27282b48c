// The window module's entry. The module is built as a shared object beside the window program
// (window_program_main.cpp), which loads it for "info" and the editor and hands it its
// command line (window_program.h).
#include "app/window_module.h"

#include "app/failure_report.h"
#include "app/window_jobs.h"
#include "app/window_program.h"
#include "editor/Unit1.h"
#include "os/command_line.h"
#include "ui/qt/application.h"
#include "ui/qt/form_window.h"

#include <exception>
#include <iostream>
#include <optional>
#include <type_traits>

namespace tilvard::app {
namespace {

// Both jobs show the main window and run the event loop until the window is closed. The form
// is created once the display is known to work, and releases its model (FormClose) when the
// window closes. The form works in the tool's program directory with the tool's command line.
int runWindow(const WindowRequest& request) {
    const os::CommandLine commandLine(request.words);
    ui::qt::Application application(commandLine.argument(0));
    editor::TForm1 form(commandLine, request.programDirectory);
    if (request.job == WindowJob::info) {
        makeInfoWindow(form);
    }
    ui::qt::FormWindow window(form,
                              {form.programDirectory(), [&form] { return form.FormClose(); }});
    window.show();
    return application.exec();
}

} // namespace
} // namespace tilvard::app

extern "C" __attribute__((visibility("default"))) int tilvard_window_main(int argc, char** argv) {
    static_assert(std::is_same_v<decltype(&tilvard_window_main), tilvard::app::WindowMainFunction>);
    try {
        const std::optional<tilvard::app::WindowRequest> request =
            tilvard::app::parseWindowProgramArguments(std::vector<std::string>(argv, argv + argc));
        if (!request) {
            std::cerr << "tilvard-okno: tento program spousti tilvard pro ulohy info a editor\n";
            return 2;
        }
        return tilvard::app::runWindow(*request);
    } catch (const std::exception& failure) {
        return tilvard::app::reportUnhandledFailure(failure);
    }
}
