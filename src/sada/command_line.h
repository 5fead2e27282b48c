#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tilvard::sada {

// Parses the arguments (without the program's path), runs the chosen command and returns the
// exit status; usage errors print a Czech message and return 2. Input and output failures of
// single files are reported and counted by the commands; other failures propagate.
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace tilvard::sada
