#pragma once

#include <exception>

namespace tilvard::app {

// Reports a failure that no job handles (input and output, unconvertible numbers) as one line
// on standard error, "tilvard: " and the message with its line breaks made blanks, and returns
// the exit status 1 that ends the run.
int reportUnhandledFailure(const std::exception& failure);

} // namespace tilvard::app
