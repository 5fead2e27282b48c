/*
 * Saves one variable's earlier state on construction and puts it back on destruction, so objects
 * nested on the same name undo their changes in reverse order.
 */
#include "support/scoped_environment.h"

#include <cstdlib>
#include <utility>

namespace tilvard::testing {

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value)
    : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) {
        hadValue_ = true;
        oldValue_ = old;
    }
    ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    // The flag tells a variable that was set but empty from one that was absent.
    if (hadValue_) {
        ::setenv(name_.c_str(), oldValue_.c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

} // namespace tilvard::testing
