// The generator job's path (load, number, solve, deal, write) on a 144-tile layout, as ratios
// against the file work that the job cannot avoid: reading the file and rewriting it safely
// (temporary file, flush, rename), measured in the same run.
#include "editor/Unit1.h"
#include "example_layouts.h"
#include "generator_work.h"
#include "layout/limits.h"
#include "layoutfile/layout_writer.h"
#include "layoutfile/save_preparation.h"
#include "os/file_io.h"
#include "random/random.h"
#include "support/ratio_reporter.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using namespace tilvard;

constexpr const char* kBaseline = "FileRewriteBaseline";

// The manual file of the shipped 144-tile example, written by the tool itself.
std::string pyramidFile() {
    for (const examples::ExampleLayout& example : examples::exampleLayouts()) {
        if (example.tiles.size() != static_cast<std::size_t>(layout::kMaxLayoutTiles)) {
            continue;
        }
        layout::Model model;
        model.createLayers();
        for (const examples::ExampleTile& tile : example.tiles) {
            model.addTile(model.layer(tile.layer), tile.x, tile.y);
        }
        if (layoutfile::prepareForSave(model)) {
            throw std::runtime_error("the 144-tile example cannot be saved");
        }
        return layoutfile::formatLayoutFile(model, nullptr);
    }
    throw std::runtime_error("no 144-tile example");
}

struct Files {
    Files() : manual(pyramidFile()), path(dir / "layout.mjo") { testing::writeBytes(path, manual); }
    testing::TempDir dir;
    std::string manual;
    std::filesystem::path path;
};

Files& files() {
    static Files shared;
    return shared;
}

// The job's work on its file's bytes; a refusal would measure something else.
std::string generateFrom(const std::string& bytes) {
    std::string generated = bench::generatorWork(bytes);
    if (generated.empty()) {
        throw std::runtime_error("the layout cannot be saved");
    }
    return generated;
}

void FileRewriteBaseline(benchmark::State& state) {
    const Files& f = files();
    for (auto _ : state) {
        const std::string bytes = os::readFileBytes(f.path);
        os::replaceFile(f.path, bytes);
    }
}

void GeneratorWorkInMemory(benchmark::State& state) {
    const Files& f = files();
    random::seedRandomWith(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(generateFrom(f.manual));
    }
}

void GeneratorPathWithFile(benchmark::State& state) {
    const Files& f = files();
    random::seedRandomWith(2);
    for (auto _ : state) {
        os::replaceFile(f.path, generateFrom(os::readFileBytes(f.path)));
    }
}

// What the generator job does after the process has started: the whole window is created
// and its ">>" and "<<" buttons are clicked.
void GeneratorJobWindow(benchmark::State& state) {
    const Files& f = files();
    const os::CommandLine commandLine({"tilvard", "generator", f.path.string()});
    for (auto _ : state) {
        editor::TForm1 form(commandLine, f.dir.path());
        form.otevrit.fileName = f.path.string();
        form.nacist.click();
        form.zapsat.fileName = f.path.string();
        form.ulozit.click();
        if (form.caption != "Vse probehlo vporadku") {
            state.SkipWithError(form.caption.c_str());
            break;
        }
    }
}

// The part of the job that builds the never-shown window: layers, controls, the board's bitmap
// and its first drawing.
void WindowCreationOnly(benchmark::State& state) {
    const Files& f = files();
    const os::CommandLine commandLine({"tilvard", "generator", f.path.string()});
    for (auto _ : state) {
        editor::TForm1 form(commandLine, f.dir.path());
        benchmark::DoNotOptimize(form.caption);
    }
}

BENCHMARK(FileRewriteBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(GeneratorWorkInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(GeneratorPathWithFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(GeneratorJobWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowCreationOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return tilvard::bench::runWithRatios(argc, argv, kBaseline);
}
