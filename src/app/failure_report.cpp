#include "app/failure_report.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace tilvard::app {

int reportUnhandledFailure(const std::exception& failure) {
    std::string message = failure.what();
    std::replace(message.begin(), message.end(), '\n', ' '); // one line, whatever the name
    std::cerr << "tilvard: " << message << '\n';
    return 1;
}

} // namespace tilvard::app
