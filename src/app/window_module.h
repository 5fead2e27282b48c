#pragma once

// The contract between the executable and its window module. The module is the program's
// windowed half: the Qt window (ui/qt) and its own copy of everything it shows (the editor,
// the controls, the model), linked against the system's Qt and C++ libraries. The executable
// and the module share nothing but this C function: no C++ object, exception or library state
// crosses, so each may carry its own C++ runtime.
namespace tilvard::app {

enum class WindowJob : int { info = 0, editor = 1 };

// Runs a windowed job to its end with the command line's words (argv[0] the program's path)
// and returns its exit status. Failures that no job handles are reported inside, one line on
// standard error and status 1, as main reports them.
using RunWindowFunction = int (*)(int argc, char** argv, WindowJob job);

// The name under which the module exports its RunWindowFunction.
inline constexpr const char* kRunWindowSymbol = "tilvard_run_window";

} // namespace tilvard::app
