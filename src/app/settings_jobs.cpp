#include "app/jobs.h"

namespace tilvard::app {

int runRefreshCatalogueJob() {
    return 0;
}

int runChangeSettingJob(const os::CommandLine&) {
    return 0;
}

} // namespace tilvard::app
