#pragma once

// The contract between the window program (tilvard-okno, window_program_main.cpp) and the
// window module it loads (window_module.cpp): the Qt window (ui/qt) and everything it shows
// (the editor, the controls, the model), built as a shared object against the system's Qt and
// C++ libraries. The window program holds no C++ of its own: the module brings the process's
// one C++ runtime, the system's, which Qt uses too.
namespace tilvard::app {

// Runs the window program's command line (window_program.h) to its end and returns the exit
// status. Failures that no job handles are reported inside, one line on standard error and
// status 1, as the tool's main reports them.
using WindowMainFunction = int (*)(int argc, char** argv);

// The name under which the module exports its WindowMainFunction.
inline constexpr const char* kWindowMainSymbol = "tilvard_window_main";

} // namespace tilvard::app
