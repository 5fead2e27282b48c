// The window program, tilvard-okno: the tool executes it for "info" and the editor
// (window_program.h). It loads the window module from a file, so that a debugger, a profiler
// or a crash report sees every part of the process under its real path, and hands it the
// command line. A module or a library of Qt's that cannot be loaded ends the run with the
// tool's one line and status 1, which a program linked against Qt directly could not do: the
// dynamic loader would refuse to start it.
//
// Written against the C library alone (no exceptions, no C++ library): the module brings the
// system's C++ runtime, so the process has exactly one, and nothing binds to this program.
#include "app/window_module.h"
#include "app/window_program.h"

#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

void writeError(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, left);
        if (written <= 0) {
            return;
        }
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

// One line: the prefix, the parts (line breaks in them shown as blanks), a line break.
int endWithoutWindow(const char* first, const char* second = "", const char* third = "") {
    writeError("tilvard: okno nelze otevrit: ");
    for (const char* part : {first, second, third}) {
        for (const char* at = part; *at != '\0'; ++at) {
            const char shown[2] = {*at == '\n' ? ' ' : *at, '\0'};
            writeError(shown);
        }
    }
    writeError("\n");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // As in the tool: past a file size limit a save's write fails with EFBIG instead of the
    // signal killing the process mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
    // The module beside this program's real path, or the one the environment names.
    const char* module = std::getenv(tilvard::app::kWindowModuleVariable);
    char* beside = nullptr;
    if (module == nullptr || *module == '\0') {
        char* const self = ::realpath("/proc/self/exe", nullptr);
        char* const slash = self != nullptr ? std::strrchr(self, '/') : nullptr;
        if (slash == nullptr) {
            return endWithoutWindow("nelze zjistit cestu k programu okna");
        }
        slash[1] = '\0';
        const std::size_t size =
            std::strlen(self) + std::strlen(tilvard::app::kWindowModuleName) + 1;
        beside = static_cast<char*>(std::malloc(size));
        if (beside == nullptr) {
            return endWithoutWindow("nedostatek pameti");
        }
        std::strcpy(beside, self);
        std::strcat(beside, tilvard::app::kWindowModuleName);
        std::free(self);
        module = beside;
    }
    // Every symbol bound at once, so that a missing or broken library is reported here, not
    // at some later call; the module's own symbols stay its own. The module stays loaded until
    // the process ends: Qt's threads and handlers may outlive the call.
    void* const handle = ::dlopen(module, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* const reason = ::dlerror();
        return endWithoutWindow("modul nelze nacist (", reason != nullptr ? reason : module, ")");
    }
    const auto run = reinterpret_cast<tilvard::app::WindowMainFunction>(
        ::dlsym(handle, tilvard::app::kWindowMainSymbol));
    if (run == nullptr) {
        return endWithoutWindow("modul okna ", module, " neobsahuje vstupni funkci");
    }
    std::free(beside);
    return run(argc, argv);
}
