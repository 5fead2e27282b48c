// Times the fast clearing search and the random-play statistic on every corpus layout, side by
// side with the literal search under a node budget, and ends with a table of the ratios.
//
//   build/bench/bench/solver/solver_benchmark [--benchmark_min_time=0.2]

#include "corpus/layout_corpus.h"
#include "random/random.h"
#include "solver/find_solution.h"
#include "solver/literal_random_play.h"
#include "solver/random_play.h"
#include "support/layout_fixture.h"
#include "support/literal_search.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using tilvard::bench::CorpusLayout;
using tilvard::testing::LayoutFixture;

// Levels the literal search may enter per run; past this it reports "budget exhausted".
constexpr std::uint64_t kLiteralBudget = 1'000'000;

struct Row {
    std::string answer;
    double fastUs = 0;
    double literalUs = 0;
    double statisticsUs = 0;
    double literalStatisticsUs = 0;
    bool literalExhausted = false;
};

std::map<std::string, Row>& table() {
    static std::map<std::string, Row> rows;
    return rows;
}

void benchFindSolution(benchmark::State& state, const CorpusLayout* layout) {
    LayoutFixture fixture(layout->places);
    bool answer = false;
    for (auto _ : state) {
        answer = tilvard::solver::findSolution(fixture.model);
        benchmark::DoNotOptimize(answer);
    }
    state.SetLabel(answer ? "yes" : "no");
}

void benchLiteral(benchmark::State& state, const CorpusLayout* layout) {
    LayoutFixture fixture(layout->places);
    auto outcome = tilvard::solver::LiteralOutcome::Unsolvable;
    for (auto _ : state) {
        outcome = tilvard::solver::literalFindSolution(fixture.model, kLiteralBudget);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetLabel(outcome == tilvard::solver::LiteralOutcome::BudgetExhausted ? "budget exhausted"
                   : outcome == tilvard::solver::LiteralOutcome::Solved        ? "yes"
                                                                               : "no");
}

void benchStatistics(benchmark::State& state, const CorpusLayout* layout) {
    LayoutFixture fixture(layout->places);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tilvard::solver::playStatistics(fixture.model));
    }
}

// The baseline of the statistic: the same 250 plays by the reference player on the model.
void benchLiteralStatistics(benchmark::State& state, const CorpusLayout* layout) {
    LayoutFixture fixture(layout->places);
    for (auto _ : state) {
        int successes = 0;
        for (int play = 0; play < tilvard::solver::kStatisticsPlays; ++play) {
            successes += tilvard::solver::reference::literalPlayOnce(fixture.model) ? 1 : 0;
        }
        benchmark::DoNotOptimize(tilvard::solver::statisticsMessage(successes));
    }
}

// Collects the timings per layout and prints the comparison once every run is done.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The function name leaves out suffixes such as "/iterations:1".
            const std::string name = run.run_name.function_name;
            const auto slash = name.find('/');
            const std::string kind = name.substr(0, slash);
            Row& row = table()[name.substr(slash + 1)];
            // Every benchmark here reports in microseconds.
            const double us = run.GetAdjustedRealTime();
            if (kind == "findSolution") {
                row.fastUs = us;
                row.answer = run.report_label;
            } else if (kind == "literal") {
                row.literalUs = us;
                row.literalExhausted = run.report_label == "budget exhausted";
            } else if (kind == "literalStatistics") {
                row.literalStatisticsUs = us;
            } else {
                row.statisticsUs = us;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %6s %12s %12s %18s %14s %16s\n", "layout", "answer", "fast us",
                    "literal us", "literal / fast", "statistics us", "stats / literal");
        for (const CorpusLayout& layout : tilvard::bench::layoutCorpus()) {
            const auto found = table().find(layout.name);
            if (found == table().end()) {
                continue;
            }
            const Row& row = found->second;
            char ratio[32];
            if (row.literalExhausted) {
                std::snprintf(ratio, sizeof ratio, "budget exhausted");
            } else {
                std::snprintf(ratio, sizeof ratio, "%.1f", row.literalUs / row.fastUs);
            }
            std::printf("%-40s %6s %12.2f %12.1f %18s %14.1f %16.2f\n", layout.name.c_str(),
                        row.answer.c_str(), row.fastUs, row.literalUs, ratio, row.statisticsUs,
                        row.statisticsUs / row.literalStatisticsUs);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    tilvard::random::seedRandomWith(20240611u);
    for (const CorpusLayout& layout : tilvard::bench::layoutCorpus()) {
        benchmark::RegisterBenchmark(("findSolution/" + layout.name).c_str(), benchFindSolution,
                                     &layout)
            ->Unit(benchmark::kMicrosecond);
        // One run shows whether the literal search ends within its budget; when it does not,
        // a single timed run is enough to say so.
        LayoutFixture probe(layout.places);
        const bool exhausted = tilvard::solver::literalFindSolution(probe.model, kLiteralBudget) ==
                               tilvard::solver::LiteralOutcome::BudgetExhausted;
        auto* literal =
            benchmark::RegisterBenchmark(("literal/" + layout.name).c_str(), benchLiteral, &layout)
                ->Unit(benchmark::kMicrosecond);
        if (exhausted) {
            literal->Iterations(1);
        }
        benchmark::RegisterBenchmark(("playStatistics/" + layout.name).c_str(), benchStatistics,
                                     &layout)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("literalStatistics/" + layout.name).c_str(),
                                     benchLiteralStatistics, &layout)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
