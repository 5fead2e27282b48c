// The window module's entry. The module is built as a shared object and carried inside the
// executable (window_jobs.cpp loads it), so that only the windowed jobs bind Qt.
#include "app/window_module.h"

#include "app/failure_report.h"
#include "app/window_jobs.h"
#include "editor/Unit1.h"
#include "os/command_line.h"
#include "os/program_directory.h"
#include "ui/qt/application.h"
#include "ui/qt/form_window.h"

#include <exception>
#include <type_traits>

namespace tilvard::app {
namespace {

// Both jobs show the main window and run the event loop until the window is closed. The form
// is created once the display is known to work, and releases its model (FormClose) when the
// window closes.
int runWindow(const os::CommandLine& commandLine, WindowJob job) {
    ui::qt::Application application(commandLine.argument(0));
    editor::TForm1 form(commandLine, os::programDirectory());
    if (job == WindowJob::info) {
        makeInfoWindow(form);
    }
    ui::qt::FormWindow window(form,
                              {form.programDirectory(), [&form] { return form.FormClose(); }});
    window.show();
    return application.exec();
}

} // namespace
} // namespace tilvard::app

extern "C" __attribute__((visibility("default"))) int
tilvard_run_window(int argc, char** argv, tilvard::app::WindowJob job) {
    static_assert(std::is_same_v<decltype(&tilvard_run_window), tilvard::app::RunWindowFunction>);
    try {
        return tilvard::app::runWindow(tilvard::os::CommandLine(argc, argv), job);
    } catch (const std::exception& failure) {
        return tilvard::app::reportUnhandledFailure(failure);
    }
}
