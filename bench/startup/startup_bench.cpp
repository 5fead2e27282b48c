// Whole-process start-up of the jobs without a window, against baselines run alternately with
// them in the same benchmark: the tool (a copy, alone in a fresh folder that is its program
// directory) with no argument, "zmena KEY VALUE" and "generator FILE" on a copy of the 144-tile
// example. Each iteration starts the empty C++ program, for the jobs that rewrite a file also
// the file baseline (the empty program plus the crash-safe rewrite of the same file that the
// job cannot avoid), then the tool, and times each from the spawn to the end of the wait.
// Counters: the medians in milliseconds, "ratio" (tool / empty program) and "file_ratio"
// (tool / file baseline).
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

// A copy of the tool and of the example in a fresh folder. TILVARD_STARTUP_TOOL names another
// build of the tool to measure instead of this one (an older one, for a comparison).
struct Setting {
    Setting() {
        const char* const other = std::getenv("TILVARD_STARTUP_TOOL");
        fs::copy_file(other != nullptr && *other != '\0' ? other : TILVARD_EXECUTABLE,
                      folder / "tilvard");
        fs::copy_file(fs::path(TILVARD_EXAMPLES_DIR) / "pyramida.mjo", folder / "pyramida.mjo");
    }
    tilvard::testing::TempDir folder;
};

Setting& setting() {
    static Setting shared;
    return shared;
}

// Runs the program to its end, its output discarded; returns the seconds from spawn to exit.
double runOnce(const std::vector<std::string>& arguments) {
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
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(arguments[0] + " did not end with status 0");
    }
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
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
        const double seconds = runOnce(tool);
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

} // namespace

BENCHMARK_MAIN();
