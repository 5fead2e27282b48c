// The generator's own work over the solver's layout corpus: each layout is written once as a
// file (its tiles in chain order; the reader uses only their positions) and then loaded,
// numbered, solved, dealt and written again in memory, as the job does it.
#include "corpus/layout_corpus.h"
#include "generator_work.h"
#include "layout/limits.h"
#include "layout/numbering.h"
#include "layout/ranges.h"
#include "layoutfile/layout_writer.h"
#include "random/random.h"
#include "support/layout_fixture.h"

#include <benchmark/benchmark.h>

namespace tilvard::bench {
namespace {

std::string fileOf(const CorpusLayout& layout) {
    testing::LayoutFixture fixture(layout.places);
    std::size_t position = 0;
    for (layout::TLayer& layer : layout::layers(fixture.model)) {
        if (!layout::numberTiles(layer)) {
            return {};
        }
        for (layout::TTile& tile : layout::tiles(layer)) {
            fixture.model.solutionOrder[position++] = &tile;
        }
    }
    if (fixture.model.totalTiles < layout::kMinLayoutTiles ||
        fixture.model.totalTiles > layout::kMaxLayoutTiles) {
        return {};
    }
    return layoutfile::formatLayoutFile(fixture.model, nullptr);
}

const bool registered = [] {
    for (const CorpusLayout& layout : layoutCorpus()) {
        std::string bytes = fileOf(layout);
        if (bytes.empty()) {
            continue;
        }
        benchmark::RegisterBenchmark(("GeneratorWorkOnCorpus/" + layout.name).c_str(),
                                     [bytes](benchmark::State& state) {
                                         random::seedRandomWith(3);
                                         for (auto _ : state) {
                                             benchmark::DoNotOptimize(generatorWork(bytes));
                                         }
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
} // namespace tilvard::bench
