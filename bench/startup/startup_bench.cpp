// Whole-process start-up of the jobs, against baselines run alternately with them in the same
// benchmark: the tool (a copy in a fresh folder that is its program directory, with its window
// program and module) with no argument, "zmena KEY VALUE", "generator FILE" on a copy of the
// 144-tile example, and "info" without a display (the window program started, the module and
// Qt loaded, the one line). Each iteration starts the empty program, for the jobs that rewrite
// a file also the file baseline (the empty program plus the crash-safe rewrite of the same
// file that the job cannot avoid), then the tool, and times each from the spawn to the end of
// the wait. Both baselines are C programs in all but the compiler: they map the C library
// alone. Counters: the medians in milliseconds, "ratio" (tool / empty program) and
// "file_ratio" (tool / file baseline).
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A copy of the tool, of the window's files beside it and of the example in a fresh folder.
// TILVARD_STARTUP_TOOL names another build of the tool to measure instead of this one (an
// older one, for a comparison); the window's files are copied from beside it where it has any.
struct Setting {
    Setting() {
        const char* const other = std::getenv("TILVARD_STARTUP_TOOL");
        const fs::path tool = other != nullptr && *other != '\0' ? other : TILVARD_EXECUTABLE;
        fs::copy_file(tool, folder / "tilvard");
        for (const char* part : {"tilvard-okno", "tilvard-okno.so"}) {
            if (fs::exists(tool.parent_path() / part)) {
                fs::copy_file(tool.parent_path() / part, folder / part);
            }
        }
        fs::copy_file(fs::path(TILVARD_EXAMPLES_DIR) / "pyramida.mjo", folder / "pyramida.mjo");
    }
    tilvard::testing::TempDir folder;
};

Setting& setting() {
    static Setting shared;
    return shared;
}

// Runs the program to its end, its output discarded, in the environment given (the process's
// own when null); returns the seconds from spawn to exit.
double runOnce(const std::vector<std::string>& arguments, int expectedStatus = 0,
               char** environment = environ) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expectedStatus) {
        throw std::runtime_error(arguments[0] + " did not end with status " +
                                 std::to_string(expectedStatus));
    }
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The process's environment without a display, for "info" to end at once with its line.
std::vector<char*> environmentWithoutDisplay() {
    static std::vector<std::string> entries;
    if (entries.empty()) {
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text(*entry);
            if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
                !text.starts_with("QT_QPA_PLATFORM=")) {
                entries.push_back(text);
            }
        }
    }
    std::vector<char*> pointers;
    for (std::string& entry : entries) {
        pointers.push_back(entry.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// The job's arguments; `rewritten` names the file the job rewrites (empty: none).
void startUp(benchmark::State& state, std::vector<std::string> jobArguments,
             std::string rewritten) {
    const fs::path folder = setting().folder.path();
    std::vector<std::string> tool = {(folder / "tilvard").string()};
    for (std::string& argument : jobArguments) {
        tool.push_back(argument == "FILE" ? (folder / "pyramida.mjo").string() : argument);
    }
    const std::vector<std::string> empty = {TILVARD_EMPTY_PROGRAM};
    const std::vector<std::string> fileBaseline = {TILVARD_FILE_BASELINE,
                                                   (folder / rewritten).string()};
    const bool window = jobArguments == std::vector<std::string>{"info"};
    std::vector<char*> withoutDisplay = environmentWithoutDisplay();
    char** const environment = window ? withoutDisplay.data() : environ;
    const int status = window ? 1 : 0;
    if (!rewritten.empty()) {
        runOnce(tool); // the file the baseline rewrites exists from here on
    }
    std::vector<double> emptyTimes;
    std::vector<double> fileTimes;
    std::vector<double> toolTimes;
    for (auto _ : state) {
        emptyTimes.push_back(runOnce(empty));
        if (!rewritten.empty()) {
            fileTimes.push_back(runOnce(fileBaseline));
        }
        const double seconds = runOnce(tool, status, environment);
        toolTimes.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const double toolMedian = median(toolTimes);
    state.counters["empty_ms"] = median(emptyTimes) * 1e3;
    state.counters["tool_ms"] = toolMedian * 1e3;
    state.counters["ratio"] = toolMedian / median(emptyTimes);
    if (!rewritten.empty()) {
        state.counters["file_ms"] = median(fileTimes) * 1e3;
        state.counters["file_ratio"] = toolMedian / median(fileTimes);
    }
}

constexpr int kRuns = 300;

BENCHMARK_CAPTURE(startUp, no_argument, std::vector<std::string>{}, "")
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUp, zmena, std::vector<std::string>{"zmena", "klic", "hodnota"},
                  "extdat.txt")
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUp, generator, std::vector<std::string>{"generator", "FILE"}, "pyramida.mjo")
    ->UseManualTime()
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startUp, info_without_display, std::vector<std::string>{"info"}, "")
    ->UseManualTime()
    ->Iterations(kRuns / 5)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
