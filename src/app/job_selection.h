#pragma once

#include "os/command_line.h"

#include <string_view>

namespace tilvard::app {

enum class Job { None, RefreshCatalogue, ChangeSetting, Generator, Info, Editor };

// The job that argument 1 selects. The words are tested in a fixed order, exactly (letter
// case included) except "info", which is compared lower-cased. No argument or any other word
// selects no job.
Job selectJob(const os::CommandLine& commandLine, std::string_view editorAccessCode);

} // namespace tilvard::app
