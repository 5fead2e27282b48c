#include "app/jobs.h"

namespace tilvard::app {

int runInfoJob(const os::CommandLine&) {
    return 0;
}

int runEditorJob(const os::CommandLine&) {
    return 0;
}

} // namespace tilvard::app
