// The "init" job's own work on a large program directory: 10,000 layout files, 1,000 face
// sets, 20 reward movies and a few unrelated files. Reported as ratios against a baseline
// measured in the same run: what any catalogue refresh must do at least, reading the two big
// directories once and replacing the settings file once with its final content.
//
//   cmake --preset bench && cmake --build --preset bench -j 6 --target settings_bench
//   build/bench/bench/settings/settings_bench
#include "os/directory_listing.h"
#include "os/file_io.h"
#include "settings/extern.h"
#include "support/ratio_reporter.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace tilvard;

// Names like real ones: words of varied length and letter case, some with accents.
std::string layoutName(std::mt19937& random, int index) {
    static const char* const parts[] = {"drak",  "Zeď", "pyramida", "Hrad",   "želva", "most",
                                        "Chata", "věž", "kříž",     "Ostrov", "brána", "Motýl"};
    std::uniform_int_distribution<int> pick(0, 11);
    return std::string(parts[pick(random)]) + "_" + parts[pick(random)] + std::to_string(index);
}

class LargeProgramDirectory {
public:
    LargeProgramDirectory() {
        std::mt19937 random(12345);
        for (int i = 0; i < 10000; ++i) {
            tilvard::testing::writeBytes(dir_ / (layoutName(random, i) + ".mjo"), "");
        }
        fs::create_directory(dir_ / "potisky");
        for (int i = 0; i < 1000; ++i) {
            tilvard::testing::writeBytes(dir_ / "potisky" / (layoutName(random, i) + ".swf"), "");
        }
        fs::create_directory(dir_ / "odmeny");
        for (int i = 0; i < 20; ++i) {
            tilvard::testing::writeBytes(dir_ / "odmeny" / ("vyhra" + std::to_string(i) + ".swf"),
                                         "");
        }
        for (const char* other : {"tilvard", "readme.txt", "Hra.lnk"}) {
            tilvard::testing::writeBytes(dir_ / other, "");
        }
        settings::refreshCatalogue(dir_.path());
        finalContent_ = tilvard::testing::readBytes(dir_ / "extdat.txt");
    }

    const fs::path& path() const { return dir_.path(); }
    const std::string& finalContent() const { return finalContent_; }

private:
    tilvard::testing::TempDir dir_;
    std::string finalContent_;
};

const LargeProgramDirectory& programDirectory() {
    static const LargeProgramDirectory directory;
    return directory;
}

// Reads both big directories once and replaces the settings file once.
void Baseline(benchmark::State& state) {
    const LargeProgramDirectory& directory = programDirectory();
    for (auto _ : state) {
        benchmark::DoNotOptimize(os::matchingEntries(directory.path(), "*"));
        benchmark::DoNotOptimize(os::matchingEntries(directory.path() / "potisky", "*"));
        os::replaceFile(directory.path() / "extdat.txt", directory.finalContent());
    }
}

// A refresh of an up-to-date file: four rewrites, the face set named exists.
void RefreshUpToDate(benchmark::State& state) {
    const LargeProgramDirectory& directory = programDirectory();
    for (auto _ : state) {
        settings::refreshCatalogue(directory.path());
    }
}

// A refresh with no settings file: five rewrites, "potisk" is pointed at the first face set.
void RefreshFromNoFile(benchmark::State& state) {
    const LargeProgramDirectory& directory = programDirectory();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(directory.path() / "extdat.txt");
        state.ResumeTiming();
        settings::refreshCatalogue(directory.path());
    }
}

// The parts: listing and sorting the 10,000 layout names, and one rewrite of the big file.
void ListLayouts(benchmark::State& state) {
    const LargeProgramDirectory& directory = programDirectory();
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings::listFiles(directory.path(), "*.mjo"));
    }
}

void WriteOneKey(benchmark::State& state) {
    const LargeProgramDirectory& directory = programDirectory();
    for (auto _ : state) {
        settings::writeSetting(directory.path(), "upo", "0");
    }
}

BENCHMARK(Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshUpToDate)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshFromNoFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ListLayouts)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteOneKey)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The names sort by a tailored collation, as for a Czech user, unless the caller sets one.
    ::setenv("LC_ALL", "cs_CZ.UTF-8", 0);
    return tilvard::bench::runWithRatios(argc, argv, "Baseline");
}
