#include "app/jobs.h"

namespace tilvard::app {

int runGeneratorJob(const os::CommandLine&) {
    return 0;
}

} // namespace tilvard::app
