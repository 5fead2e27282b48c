#include "sada/command_line.h"
#include "sada/control_escaping.h"
#include "sada/exit_status.h"

#include <algorithm>
#include <csignal>
#include <exception>
#include <iostream>

// Failures that no command reports itself end the run with one line on standard error and
// exit status 1.
int main(int argc, char** argv) {
    // A file size limit (ulimit -f) would otherwise kill the run at the first write past it;
    // ignored, the write fails with EFBIG like any other and the batch goes on.
    std::signal(SIGXFSZ, SIG_IGN);
    // Names of files and layouts reach many messages; none passes a control byte on.
    tilvard::sada::ControlEscapingBuffer outBuffer(std::cout.rdbuf());
    tilvard::sada::ControlEscapingBuffer errBuffer(std::cerr.rdbuf());
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    try {
        return tilvard::sada::runCommandLine(std::vector<std::string>(argv + 1, argv + argc), out,
                                             err);
    } catch (const std::exception& failure) {
        std::string message = failure.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        err << "tilvard-sada: " << message << '\n';
        return tilvard::sada::kExitInputOutput;
    }
}
