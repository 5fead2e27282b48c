#pragma once

#include "os/command_line.h"

// One function per job. Each returns the exit status of a run that ends normally; input and
// output failures propagate as exceptions to main, which reports them.
namespace tilvard::app {

int runRefreshCatalogueJob();
int runChangeSettingJob(const os::CommandLine& commandLine);
int runGeneratorJob(const os::CommandLine& commandLine);
// The info and editor jobs: the main window with its event loop.
int runInfoJob(const os::CommandLine& commandLine);
int runEditorJob(const os::CommandLine& commandLine);

} // namespace tilvard::app
