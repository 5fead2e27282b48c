#include "app/window_jobs.h"

#include "app/jobs.h"

#if TILVARD_GUI
#include "editor/Unit1.h"
#include "os/program_directory.h"
#include "ui/qt/application.h"
#include "ui/qt/form_window.h"
#else
#include <iostream>
#endif

namespace tilvard::app {
namespace {

enum class WindowJob { Info, Editor };

#if TILVARD_GUI

// Both jobs show the main window and run the event loop until the window is closed. The form
// is created once the display is known to work, and releases its model (FormClose) when the
// window closes.
int runWindow(const os::CommandLine& commandLine, WindowJob job) {
    ui::qt::Application application(commandLine.argument(0));
    editor::TForm1 form(commandLine, os::programDirectory());
    if (job == WindowJob::Info) {
        makeInfoWindow(form);
    }
    ui::qt::FormWindow window(form,
                              {form.programDirectory(), [&form] { return form.FormClose(); }});
    window.show();
    return application.exec();
}

#else

int runWindow(const os::CommandLine&, WindowJob) {
    std::cerr << "tilvard: okno nelze otevrit: program byl sestaven bez okna (TILVARD_GUI=OFF)\n";
    return 1;
}

#endif

} // namespace

int runInfoJob(const os::CommandLine& commandLine) {
    return runWindow(commandLine, WindowJob::Info);
}

int runEditorJob(const os::CommandLine& commandLine) {
    return runWindow(commandLine, WindowJob::Editor);
}

} // namespace tilvard::app
