// Times the explanation of a "no" against the search that proves it, on every corpus layout that
// cannot be cleared (the hunts' finds and the funnels among them), and ends with a table of the
// ratios, each measured in the same run, and the worst of them.
//
//   build/bench/bench/solver/explain_benchmark [--benchmark_min_time=0.2]
#include "corpus/layout_corpus.h"
#include "random/random.h"
#include "solver/explain_failure.h"
#include "solver/find_solution.h"
#include "support/layout_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using tilvard::bench::CorpusLayout;
using tilvard::testing::LayoutFixture;

struct Row {
    double findUs = 0;
    double explainUs = 0;
};

std::map<std::string, Row>& table() {
    static std::map<std::string, Row> rows;
    return rows;
}

// The search as a caller runs it, drawing from the process's generator, so the time is the
// mean over its draws.
void benchFindSolution(benchmark::State& state, const CorpusLayout* layout) {
    LayoutFixture fixture(layout->places);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tilvard::solver::findSolution(fixture.model));
    }
}

void benchExplainFailure(benchmark::State& state, const CorpusLayout* layout) {
    LayoutFixture fixture(layout->places);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tilvard::solver::explainFailure(fixture.model));
    }
}

class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for a benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            const std::string name = run.run_name.function_name;
            const auto slash = name.find('/');
            Row& row = table()[name.substr(slash + 1)];
            (name.compare(0, slash, "findSolution") == 0 ? row.findUs : row.explainUs) =
                run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %12s %12s %16s\n", "layout", "find us", "explain us",
                    "explain / find");
        double worstRatio = 0;
        double worstExplainUs = 0;
        for (const CorpusLayout& layout : tilvard::bench::layoutCorpus()) {
            const auto found = table().find(layout.name);
            if (found == table().end()) {
                continue;
            }
            const Row& row = found->second;
            std::printf("%-40s %12.1f %12.1f %16.2f\n", layout.name.c_str(), row.findUs,
                        row.explainUs, row.explainUs / row.findUs);
            worstRatio = std::max(worstRatio, row.explainUs / row.findUs);
            worstExplainUs = std::max(worstExplainUs, row.explainUs);
        }
        std::printf("worst explain / find %.2f, slowest explanation %.1f us\n", worstRatio,
                    worstExplainUs);
    }
};

} // namespace

int main(int argc, char** argv) {
    for (const CorpusLayout& layout : tilvard::bench::layoutCorpus()) {
        LayoutFixture probe(layout.places);
        tilvard::random::Generator generator(1);
        if (probe.model.totalTiles % 2 != 0 ||
            tilvard::solver::findSolution(probe.model, generator)) {
            continue;
        }
        benchmark::RegisterBenchmark(("findSolution/" + layout.name).c_str(), benchFindSolution,
                                     &layout)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("explainFailure/" + layout.name).c_str(), benchExplainFailure,
                                     &layout)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
