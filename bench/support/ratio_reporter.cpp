/*
 * Keeps one time per benchmark as the library reports its runs, then prints the ratios in
 * Finalize, after the last run, so the baseline need not run first. runWithRatios hands the
 * reporter to the library, which calls both methods.
 */
#include "support/ratio_reporter.h"

#include <cstdio>

namespace tilvard::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        // With three repetitions, the three single runs and the other aggregates are passed over
        // and only the median is kept.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (single || median) {
            // The adjusted time is in the benchmark's own unit, so 2.5 ms / 1000 gives 0.0025 s,
            // stored as 2500 us.
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            microseconds_[run.run_name.str()] = seconds * 1e6;
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    const auto baseline = microseconds_.find(baseline_);
    // A filter can leave the baseline out and a failed run is not stored; without a positive time
    // there is nothing to divide by.
    if (baseline == microseconds_.end() || baseline->second <= 0) {
        return;
    }
    std::printf("\nReal time as a multiple of %s (%.2f us):\n", baseline_.c_str(),
                baseline->second);
    for (const auto& [name, time] : microseconds_) {
        std::printf("  %-48s %9.3f x  (%.2f us)\n", name.c_str(), time / baseline->second, time);
    }
}

int runWithRatios(int argc, char** argv, const std::string& baseline) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter(baseline);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace tilvard::bench
