#include "app/jobs.h"
#include "editor/Unit1.h"
#include "os/program_directory.h"
#include "os/rewrite_lock.h"

#include <iostream>

namespace tilvard::app {

// The main window is created in full (layers, controls, the seeding of the generator) and
// never shown; loading and saving run as if ">>" and then "<<" had been clicked, on the file
// named by argument 2. The save runs whatever the load reported. As the caption of a window
// nobody sees reaches nobody, the final one goes to standard error. The file's lock is held
// from before the load to after the write, so another run that rewrites the same file (a
// second generator, an editor's save) waits instead of being overwritten by an older state.
int runGeneratorJob(const os::CommandLine& commandLine) {
    const os::RewriteLock lock(commandLine.argument(2));
    editor::TForm1 form(commandLine, os::programDirectory());
    form.windowState = ui::WindowState::Minimized;
    form.plocha.enabled = false;
    form.otevrit.fileName = commandLine.argument(2);
    form.nacist.click();
    form.zapsat.fileName = commandLine.argument(2);
    form.ulozit.click();
    std::cerr << form.caption << '\n';
    return 0;
}

} // namespace tilvard::app
