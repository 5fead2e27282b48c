/*
 * Maps argument 1 to a job by comparing it with fixed words and then with the access code; the
 * first match wins.
 */
#include "app/job_selection.h"

#include "os/ascii.h"

namespace tilvard::app {

Job selectJob(const os::CommandLine& commandLine, std::string_view editorAccessCode) {
    if (!commandLine.hasArguments()) {
        return Job::None;
    }
    const std::string& word = commandLine.argument(1);
    if (word == "init") {
        return Job::RefreshCatalogue;
    }
    if (word == "zmena") {
        return Job::ChangeSetting;
    }
    if (word == "generator") {
        return Job::Generator;
    }
    if (os::asciiLower(word) == "info") {
        return Job::Info;
    }
    // Tested last, so an access code equal to an earlier word, such as "init", selects that word's
    // job.
    if (word == editorAccessCode) {
        return Job::Editor;
    }
    return Job::None;
}

} // namespace tilvard::app
