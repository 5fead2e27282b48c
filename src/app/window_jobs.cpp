#include "app/jobs.h"
#include "app/window_program.h"

#include <algorithm>
#include <iostream>
#include <string>

#if TILVARD_GUI
#include "os/errors.h"
#include "os/program_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>
#endif

namespace tilvard::app {
namespace {

int endWithoutWindow(std::string reason) {
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    std::cerr << "tilvard: okno nelze otevrit: " << reason << '\n';
    return 1;
}

#if TILVARD_GUI

// The window program replaces this process: Qt and the system's C++ library are loaded only
// there, so the jobs without a window start as fast as a program without Qt, run where Qt's
// libraries are missing, and a process never holds two C++ runtimes that Qt could mix. It is
// found beside the tool's real path, as the game's files are. Returns only when it cannot be
// started.
int runWindow(const os::CommandLine& commandLine, WindowJob job) {
    const std::filesystem::path directory = os::programDirectory();
    const std::string program = (directory / kWindowProgramName).string();
    std::vector<std::string> words =
        windowProgramArguments(program, {job, directory.string(), commandLine.words()});
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::cout.flush();
    std::fflush(nullptr);
    ::execv(program.c_str(), argv.data());
    const int failure = errno;
    return endWithoutWindow("program okna " + program + " nelze spustit (" +
                            os::reasonForErrno(failure) + ")");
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
