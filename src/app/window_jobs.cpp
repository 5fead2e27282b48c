#include "app/window_jobs.h"

#include "app/jobs.h"
#include "app/window_module.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#if TILVARD_GUI
#include "app/window_module_image.h"
#include "os/embedded_module.h"
#endif

namespace tilvard::app {
namespace {

int endWithoutWindow(std::string reason) {
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    std::cerr << "tilvard: okno nelze otevrit: " << reason << '\n';
    return 1;
}

#if TILVARD_GUI

// The window's code, and through it Qt, is loaded only here: the jobs without a window start
// as fast as a program without Qt, and run where Qt's libraries are missing. The words are
// copied, so the module gets its own command line.
int runWindow(const os::CommandLine& commandLine, WindowJob job) {
    const os::LoadedModule module = os::loadEmbeddedModule(windowModuleImage(), "tilvard-okno");
    if (module.handle == nullptr) {
        return endWithoutWindow(module.failure);
    }
    const auto run =
        reinterpret_cast<RunWindowFunction>(os::moduleSymbol(module, kRunWindowSymbol));
    if (run == nullptr) {
        return endWithoutWindow("modul okna neobsahuje vstupni funkci");
    }
    std::vector<char*> argv;
    for (const std::string& word : commandLine.words()) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    return run(static_cast<int>(commandLine.words().size()), argv.data(), job);
}

#else

int runWindow(const os::CommandLine&, WindowJob) {
    return endWithoutWindow("program byl sestaven bez okna (TILVARD_GUI=OFF)");
}

#endif

} // namespace

int runInfoJob(const os::CommandLine& commandLine) {
    return runWindow(commandLine, WindowJob::info);
}

int runEditorJob(const os::CommandLine& commandLine) {
    return runWindow(commandLine, WindowJob::editor);
}

} // namespace tilvard::app
