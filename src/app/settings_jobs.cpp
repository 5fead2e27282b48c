#include "app/jobs.h"
#include "settings/extern.h"

namespace tilvard::app {

int runRefreshCatalogueJob() {
    settings::refreshCatalogue();
    return 0;
}

// Missing arguments read as empty texts and are written as they are.
int runChangeSettingJob(const os::CommandLine& commandLine) {
    settings::writeSetting(commandLine.argument(2), commandLine.argument(3));
    return 0;
}

} // namespace tilvard::app
