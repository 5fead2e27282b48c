#pragma once

#include <optional>
#include <string>
#include <vector>

// How the tool starts its windowed half. The jobs without a window must load nothing but the
// C library, so the tool carries its own static C++ runtime and never loads Qt. Qt and the
// system's C++ library live in a second program beside the tool, the window program, which
// the tool executes in its own process (same process id, exit status and standard streams)
// for "info" and the editor. The window program loads the window module, a shared object
// beside it, and reports a module or a library that cannot be loaded with the tool's one line;
// the module reads the command line below and runs the job.
namespace tilvard::app {

enum class WindowJob : int { info = 0, editor = 1 };

// File names beside the tool's real path.
inline constexpr const char* kWindowProgramName = "tilvard-okno";
inline constexpr const char* kWindowModuleName = "tilvard-okno.so";
// Names another window module to load instead of the one beside the window program.
inline constexpr const char* kWindowModuleVariable = "TILVARD_WINDOW_MODULE";

// What the tool hands to the window program: the job, the tool's program directory (the
// window works in it, as the tool would) and the tool's own command line, word 0 its path.
struct WindowRequest {
    WindowJob job = WindowJob::info;
    std::string programDirectory;
    std::vector<std::string> words;
};

// The window program's command line for the request, word 0 `windowProgram`:
// "--okno=info|editor", "--adresar=DIR", "--", then the tool's words.
std::vector<std::string> windowProgramArguments(const std::string& windowProgram,
                                                const WindowRequest& request);

// The request in a window program's command line; nullopt when it is not one that
// windowProgramArguments makes (the window program was started by hand).
std::optional<WindowRequest> parseWindowProgramArguments(const std::vector<std::string>& words);

} // namespace tilvard::app
