#include "app/jobs.h"
#include "os/printable.h"
#include "settings/extern.h"
#include "settings/settings_text.h"

#include <iostream>

namespace tilvard::app {

// The run ends normally (status 0) when entries were left out of the catalogue; each of them
// is named on a line of its own, so whoever wonders why a layout is missing learns why.
int runRefreshCatalogueJob() {
    for (const settings::SkippedName& skipped : settings::refreshCatalogue()) {
        std::cerr << "tilvard: Soubor " << os::printableBytes(skipped.entry.string())
                  << (skipped.listed ? ": varovani: v katalogu, ale hra jeho jmeno precte jinak, "
                                       "obsahuje "
                                     : ": vynechan z katalogu, jmeno obsahuje ")
                  << settings::reservedByteDescription(skipped.reserved) << '\n';
    }
    return 0;
}

// Missing arguments read as empty texts and are written as they are.
int runChangeSettingJob(const os::CommandLine& commandLine) {
    settings::writeSetting(commandLine.argument(2), commandLine.argument(3));
    return 0;
}

} // namespace tilvard::app
