#include "app/failure_report.h"

#include "os/printable.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace tilvard::app {

int reportUnhandledFailure(const std::exception& failure) {
    // One line, whatever the name, and no control byte of a name reaches the terminal.
    std::string message = failure.what();
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::cerr << "tilvard: " << os::withoutControlBytes(message) << '\n';
    return 1;
}

} // namespace tilvard::app
