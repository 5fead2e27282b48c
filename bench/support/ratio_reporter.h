#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace tilvard::bench {

// Prints the usual console table, then every benchmark's real time as a multiple of the
// baseline benchmark's, measured in the same run, so figures from a loaded machine still
// compare. With repetitions, the median stands for a benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string baseline) : baseline_(std::move(baseline)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::string baseline_;
    std::map<std::string, double> microseconds_;
};

// The main of a benchmark program: runs the registered benchmarks with a RatioReporter.
int runWithRatios(int argc, char** argv, const std::string& baseline);

} // namespace tilvard::bench
