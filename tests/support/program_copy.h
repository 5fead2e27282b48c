#pragma once

#include "support/temp_dir.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tilvard::testing {

struct ProcessResult {
    int exitCode = -1; // -1 when the process did not exit normally (killed, timed out)
    bool timedOut = false;
    std::string standardOutput;
    std::string standardError;
};

struct RunOptions {
    // Working directory of the process; a fresh empty directory when empty, so that nothing
    // depends on the test's own working directory.
    std::filesystem::path workingDirectory;
    // Variables set (or, with an empty value, kept set to empty) on top of the test's own.
    std::vector<std::pair<std::string, std::string>> environment;
    std::chrono::milliseconds timeout{20000};
};

// The built tilvard executable copied into a fresh directory, which becomes its program
// directory (the executable locates its files next to its own real path).
class ProgramCopy {
public:
    // The executable alone: all that the jobs without a window need.
    ProgramCopy();
    // The executable with the window program and module beside it, for the windowed jobs.
    struct WithWindow {};
    explicit ProgramCopy(WithWindow);
    // A copy of another built executable alone, under its own file name.
    explicit ProgramCopy(const std::filesystem::path& builtExecutable);

    const std::filesystem::path& directory() const { return dir_.path(); }
    const std::filesystem::path& executable() const { return executable_; }
    // The file names of the program in the directory, the executable first.
    const std::vector<std::filesystem::path>& programFiles() const { return programFiles_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return dir_ / name; }

    // Runs the copy with the given arguments (not counting the program path).
    ProcessResult run(const std::vector<std::string>& arguments,
                      const RunOptions& options = {}) const;

private:
    TempDir dir_;
    TempDir elsewhere_;
    std::filesystem::path executable_;
    std::vector<std::filesystem::path> programFiles_;
};

// The path of the program `name` in a folder on PATH, or empty when none holds it.
std::string programOnPath(const std::string& name);

// Whether this build runs under AddressSanitizer, whose runtime changes what a process loads
// and which tools (valgrind) can run it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

// Runs any program; arguments[0] is the program path. The program runs in a process group of
// its own, and a timeout kills the whole group, so that nothing it started outlives the test.
ProcessResult runProcess(const std::vector<std::string>& arguments, const RunOptions& options);

} // namespace tilvard::testing
