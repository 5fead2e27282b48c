/*
 * Resolves the Linux link /proc/self/exe to a real path and drops the file name from it.
 */
#include "os/program_directory.h"

#include "os/errors.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace tilvard::os {

std::filesystem::path programDirectory() {
    const char* const selfLink = "/proc/self/exe";
    // Given a null buffer, realpath allocates the result with malloc, so free has to release it.
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(selfLink, nullptr), &std::free);
    if (!resolved) {
        throwLastError(selfLink, "nelze zjistit cestu k programu");
    }
    return std::filesystem::path(resolved.get()).parent_path();
}

} // namespace tilvard::os
