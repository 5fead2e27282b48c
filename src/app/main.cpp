#include "app/build_settings.h"
#include "app/failure_report.h"
#include "app/job_selection.h"
#include "app/jobs.h"

#include <csignal>
#include <exception>

namespace {

using tilvard::app::Job;

int runSelectedJob(const tilvard::os::CommandLine& commandLine) {
    switch (tilvard::app::selectJob(commandLine, tilvard::app::editorAccessCode)) {
    case Job::RefreshCatalogue:
        return tilvard::app::runRefreshCatalogueJob();
    case Job::ChangeSetting:
        return tilvard::app::runChangeSettingJob(commandLine);
    case Job::Generator:
        return tilvard::app::runGeneratorJob(commandLine);
    case Job::Info:
        return tilvard::app::runInfoJob(commandLine);
    case Job::Editor:
        return tilvard::app::runEditorJob(commandLine);
    case Job::None:
        break;
    }
    return 0;
}

} // namespace

// Failures that no job handles (input and output, unconvertible numbers) end the run with one
// line on standard error and exit status 1.
int main(int argc, char** argv) {
    // Past a file size limit (ulimit -f) a write then fails with EFBIG, which replaceFile
    // handles like any failed write, instead of the signal killing the process mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return runSelectedJob(tilvard::os::CommandLine(argc, argv));
    } catch (const std::exception& failure) {
        return tilvard::app::reportUnhandledFailure(failure);
    }
}
