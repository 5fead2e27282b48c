// `kontrola` over a folder of 1,000 generated layouts of 144 tiles, called in the process and
// run as the built command, as a ratio to only reading and parsing the same files into models,
// measured in the same run.
#include "layout/limits.h"
#include "layout/ranges.h"
#include "sada/check_command.h"
#include "sada/mjo_output.h"
#include "sada/source_layouts.h"
#include "support/program_copy.h"
#include "support/ratio_reporter.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

using namespace tilvard;

constexpr const char* kBaseline = "ReadAndParseFolder";
constexpr int kLayoutCount = 1000;
constexpr int kTiles = layout::kMaxLayoutTiles;

// Whether a tile at (x, y) of the layer above would rest on the layer: some tile of it shares
// a cell.
bool restsOn(const layout::TLayer& below, int x, int y) {
    for (const layout::TTile& tile : layout::tiles(below)) {
        if (layout::overlaps(tile.x, tile.y, x, y)) {
            return true;
        }
    }
    return false;
}

// A pile of 144 tiles: random cells of a 30 x 16 field on layer 1, higher layers only where
// they rest on the layer below, fewer the higher they are.
void drawPile(std::mt19937& random, layout::Model& model) {
    std::uniform_int_distribution<int> column(1, 30);
    std::uniform_int_distribution<int> row(1, 16);
    std::uniform_int_distribution<int> height(1, 10);
    while (model.totalTiles < kTiles) {
        const int roll = height(random);
        const int layer = roll <= 5 ? 1 : roll <= 8 ? 2 : roll <= 9 ? 3 : 4;
        const int x = column(random);
        const int y = row(random);
        if (layer > 1 && !restsOn(*model.layer(layer - 1), x, y)) {
            continue;
        }
        model.addTile(model.layer(layer), x, y);
    }
}

struct Folder {
    Folder() {
        std::mt19937 random(20261221);
        for (int i = 0; i < kLayoutCount; ++i) {
            layout::Model model;
            model.createLayers();
            drawPile(random, model);
            const std::filesystem::path file = dir / ("hromada" + std::to_string(i) + ".mjo");
            testing::writeBytes(file, sada::mjoFileOf(model).bytes);
            files.push_back(file);
        }
    }
    testing::TempDir dir;
    std::vector<std::filesystem::path> files;
};

const Folder& folder() {
    static const Folder shared;
    return shared;
}

void ReadAndParseFolder(benchmark::State& state) {
    const Folder& f = folder();
    layout::Model model;
    for (auto _ : state) {
        for (const std::filesystem::path& file : f.files) {
            for (const sada::SourceLayout& layout : sada::readSourceLayouts(file)) {
                benchmark::DoNotOptimize(sada::buildSourceModel(layout, model));
            }
        }
    }
}

// The whole command as it runs: every file read, searched and played 250 times, the table
// printed (into memory), with the given number of files checked at the same time.
void CheckFolder(benchmark::State& state) {
    const Folder& f = folder();
    sada::CheckOptions options;
    options.files = f.files;
    options.seed = 1;
    options.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = sada::runCheck(options, out, err);
        if (status == 1) {
            throw std::runtime_error(err.str());
        }
        benchmark::DoNotOptimize(out.str());
    }
}

// The same through the built executable, as a user types it:
// tilvard-sada kontrola --seed 1 --vlakna N FILE... > /dev/null.
void CheckFolderThroughTheCommand(benchmark::State& state) {
    const Folder& f = folder();
    std::vector<std::string> arguments{
        TILVARD_SADA_EXECUTABLE,       "kontrola", "--seed", "1", "--vlakna",
        std::to_string(state.range(0))};
    for (const std::filesystem::path& file : f.files) {
        arguments.push_back(file.string());
    }
    testing::RunOptions options;
    options.timeout = std::chrono::minutes(5);
    for (auto _ : state) {
        const testing::ProcessResult run = testing::runProcess(arguments, options);
        if (run.exitCode == 1 || run.exitCode == 2 || run.exitCode < 0) {
            throw std::runtime_error(run.standardError);
        }
        benchmark::DoNotOptimize(run.standardOutput);
    }
}

BENCHMARK(ReadAndParseFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckFolder)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckFolderThroughTheCommand)
    ->Arg(1)
    ->Arg(2)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return tilvard::bench::runWithRatios(argc, argv, kBaseline);
}
