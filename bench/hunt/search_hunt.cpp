// Hill-climbs over layouts to find the ones on which the clearing search works hardest. It
// starts from the trap family and other hard corpus layouts, mutates one layout at a time
// (tiles moved, added or taken away in pairs, a layer shifted), keeps a mutation when the
// fitness does not fall, and restarts from a seed when it has not improved for a while. The
// fitness is the search's work (its own count of positions, and derivations of the bounds
// weighted by their cost), so a finding is reproducible; every search stops at the budget.
// With --fitness=explain it is the time explainFailure takes on a layout that cannot be cleared
// (the quicker of two runs, in microseconds), which finds the layouts whose "no" is slow to
// explain. The funnel family climbs from the worst finds:
//   search_hunt --layouts=bench/hunt/worst-found.txt [--fitness=explain]
//
//   build/bench/bench/hunt/search_hunt [--minutes=10] [--seed=1] [--budget=2000000]
//                                      [--out=worst.txt] [--layouts=FILE]
//                                      [--fitness=work|explain]
//                                      [--seeds-only [--draws=1]]
//
// Prints each new worst layout as it is found and ends with a summary line; --out receives
// the worst layouts as {x, y, layer} lists, ready for the corpus, and last the layout of the
// slowest search by time. --layouts takes the seeds from a file in the --out format.
// --seeds-only searches each seed once and prints its work; with --draws=N it searches each
// N times, with the search's generator seeded 1 to N, and prints the mean and the worst of
// each seed's work and time, and last the worst over all of them.
#include "corpus/layout_families.h"
#include "search_probe.h"
#include "solver/explain_failure.h"
#include "support/layout_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using tilvard::bench::Places;
using tilvard::testing::Place;

struct Options {
    double minutes = 10;
    unsigned seed = 1;
    std::uint64_t budget = 2'000'000;
    std::string out;
    bool seedsOnly = false;
    std::string layouts;
    std::uint32_t draws = 1; // searches of each seed under --seeds-only
    bool explainFitness = false;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const char* name) -> const char* {
            const std::size_t length = std::strlen(name);
            return arg.compare(0, length, name) == 0 ? arg.c_str() + length : nullptr;
        };
        if (const char* v = value("--minutes=")) {
            options.minutes = std::atof(v);
        } else if (const char* v = value("--seed=")) {
            options.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
        } else if (const char* v = value("--budget=")) {
            options.budget = std::strtoull(v, nullptr, 10);
        } else if (const char* v = value("--layouts=")) {
            options.layouts = v;
        } else if (arg == "--seeds-only") {
            options.seedsOnly = true;
        } else if (const char* v = value("--draws=")) {
            options.draws = static_cast<std::uint32_t>(std::max(1ul, std::strtoul(v, nullptr, 10)));
        } else if (const char* v = value("--fitness=")) {
            if (std::strcmp(v, "explain") != 0 && std::strcmp(v, "work") != 0) {
                std::fprintf(stderr, "unknown fitness %s\n", v);
                std::exit(2);
            }
            options.explainFitness = std::strcmp(v, "explain") == 0;
        } else if (const char* v = value("--out=")) {
            options.out = v;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
            std::exit(2);
        }
    }
    return options;
}

std::vector<Places> seeds() {
    using namespace tilvard::bench;
    std::vector<Places> seeds;
    for (const int top : {1, 5, 13, 19, 25}) {
        seeds.push_back(trap(top));
    }
    seeds.push_back(familyA(7));
    seeds.push_back(familyC(7));
    seeds.push_back(combined({deepStack(7, 3), singles(1, 60)}));
    for (const int number : {1, 2, 3}) {
        seeds.push_back(hardFound(number));
    }
    return seeds;
}

// The layout the model accepts from the places, in their order: tiles it refuses (overlaps)
// are left out.
Places accepted(const Places& places) {
    tilvard::testing::LayoutFixture fixture;
    Places kept;
    for (const Place& place : places) {
        if (place.x >= 0 && place.x <= 100 && place.y >= 0 && place.y <= 100 && place.layer >= 1 &&
            place.layer <= 7 && kept.size() < 144 &&
            fixture.model.addTile(fixture.model.layer(place.layer), place.x, place.y) != nullptr) {
            kept.push_back(place);
        }
    }
    return kept;
}

tilvard::bench::ProbeResult probe(const Places& places, std::uint64_t budget,
                                  std::uint32_t generatorSeed = 1) {
    tilvard::testing::LayoutFixture fixture(places);
    return tilvard::bench::probeSearch(fixture.model, budget, generatorSeed);
}

// Searches each layout with the generator seeded 1 to draws and prints the mean and the worst
// of its work and time, then the worst over all of them.
void searchUnderDraws(const std::vector<Places>& layouts, std::uint64_t budget,
                      std::uint32_t draws) {
    double worstSeconds = 0;
    double worstMeanSeconds = 0;
    std::uint64_t worstWork = 0;
    for (const Places& places : layouts) {
        const Places kept = accepted(places);
        double seconds = 0;
        double slowest = 0;
        std::uint64_t work = 0;
        std::uint64_t most = 0;
        const char* answer = "?";
        for (std::uint32_t draw = 1; draw <= draws; ++draw) {
            const tilvard::bench::ProbeResult result = probe(kept, budget, draw);
            seconds += result.seconds;
            slowest = std::max(slowest, result.seconds);
            work += result.work;
            most = std::max(most, result.work);
            answer = result.decided ? (result.clearable ? "yes" : "no") : "?";
        }
        std::printf("%zu tiles, %s: work mean %llu, worst %llu; time mean %.6f s, worst %.6f s\n",
                    kept.size(), answer, static_cast<unsigned long long>(work / draws),
                    static_cast<unsigned long long>(most), seconds / draws, slowest);
        worstSeconds = std::max(worstSeconds, slowest);
        worstMeanSeconds = std::max(worstMeanSeconds, seconds / draws);
        worstWork = std::max(worstWork, most);
    }
    std::printf("%zu layouts, %u draws each: worst work %llu, worst search %.6f s, worst mean "
                "%.6f s\n",
                layouts.size(), draws, static_cast<unsigned long long>(worstWork), worstSeconds,
                worstMeanSeconds);
}

// Layouts as the hunt writes them: one {{x, y, layer}, ...} list a line; lines starting with
// "//" are comments.
std::vector<Places> read(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        std::exit(2);
    }
    std::vector<Places> layouts;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("//", 0) == 0 || line.find('{') == std::string::npos) {
            continue;
        }
        Places places;
        std::istringstream text(line);
        for (char c; text >> c;) {
            if (c != '{' || text.peek() == '{') {
                continue;
            }
            Place place{};
            char comma = 0;
            if (text >> place.x >> comma >> place.y >> comma >> place.layer) {
                places.push_back(place);
            }
        }
        layouts.push_back(places);
    }
    return layouts;
}

Places mutate(const Places& places, std::mt19937& random) {
    Places result = places;
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto nudge = [&](Place& place) {
        place.x += pick(5) - 2;
        place.y += pick(5) - 2;
        place.layer += pick(3) - 1;
    };
    const int moves = 1 + pick(3);
    for (int m = 0; m < moves && !result.empty(); ++m) {
        switch (pick(5)) {
        case 0: // move a tile
            nudge(result[static_cast<std::size_t>(pick(static_cast<int>(result.size())))]);
            break;
        case 1: // add two tiles next to existing ones
            for (int k = 0; k < 2; ++k) {
                Place place =
                    result[static_cast<std::size_t>(pick(static_cast<int>(result.size())))];
                nudge(place);
                result.push_back(place);
            }
            break;
        case 2: // take two tiles away
            for (int k = 0; k < 2 && result.size() > 2; ++k) {
                result.erase(result.begin() + pick(static_cast<int>(result.size())));
            }
            break;
        case 3: // move a tile somewhere near another one
            result[static_cast<std::size_t>(pick(static_cast<int>(result.size())))] =
                result[static_cast<std::size_t>(pick(static_cast<int>(result.size())))];
            nudge(result.back());
            break;
        default: { // shift a layer by a cell or two
            const int layer =
                result[static_cast<std::size_t>(pick(static_cast<int>(result.size())))].layer;
            const int dx = pick(5) - 2;
            const int dy = pick(5) - 2;
            for (Place& place : result) {
                if (place.layer == layer) {
                    place.x += dx;
                    place.y += dy;
                }
            }
            break;
        }
        }
    }
    // Lower layers first, so that the model accepts supported tiles in a natural order.
    std::stable_sort(result.begin(), result.end(),
                     [](const Place& a, const Place& b) { return a.layer < b.layer; });
    return accepted(result);
}

std::string text(const Places& places) {
    std::string out = "{";
    for (const Place& place : places) {
        out += "{" + std::to_string(place.x) + ", " + std::to_string(place.y) + ", " +
               std::to_string(place.layer) + "}, ";
    }
    out += "}";
    return out;
}

// The time explainFailure takes on the layout, the quicker of two runs, in microseconds.
std::uint64_t explanationMicroseconds(const Places& places) {
    double quickest = 0;
    for (int run = 0; run < 2; ++run) {
        tilvard::testing::LayoutFixture fixture(places);
        const auto start = std::chrono::steady_clock::now();
        const auto why = tilvard::solver::explainFailure(fixture.model);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!why) {
            return 0;
        }
        quickest = run == 0 ? elapsed.count() : std::min(quickest, elapsed.count());
    }
    return static_cast<std::uint64_t>(quickest * 1e6);
}

// What the climb drives up: the search's work, or the explanation's time where it is asked
// for and the search proved the layout cannot be cleared.
std::uint64_t fitnessOf(const Options& options, const Places& places,
                        const tilvard::bench::ProbeResult& result) {
    if (!options.explainFitness) {
        return result.work;
    }
    return result.decided && !result.clearable ? explanationMicroseconds(places) : 0;
}

struct Found {
    std::uint64_t work; // the fitness
    Places places;
    tilvard::bench::ProbeResult result;
};

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    std::mt19937 random(options.seed);
    const std::vector<Places> starts = options.layouts.empty() ? seeds() : read(options.layouts);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsedMinutes = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
               60.0;
    };
    if (options.seedsOnly && options.draws > 1) {
        searchUnderDraws(starts, options.budget, options.draws);
        return 0;
    }
    if (options.seedsOnly) {
        for (const Places& places : starts) {
            const tilvard::bench::ProbeResult result = probe(accepted(places), options.budget);
            std::printf("%zu tiles: work %llu (%llu positions, %llu known to fail, %llu bounds, "
                        "%llu side nodes)%s, %s, %.6f s\n",
                        places.size(), static_cast<unsigned long long>(result.work),
                        static_cast<unsigned long long>(result.positions),
                        static_cast<unsigned long long>(result.positionsPruned),
                        static_cast<unsigned long long>(result.boundsDerived),
                        static_cast<unsigned long long>(result.sideNodes),
                        result.decided ? "" : " (budget exhausted)",
                        result.decided ? (result.clearable ? "yes" : "no") : "?", result.seconds);
        }
        return 0;
    }
    std::vector<Found> worst; // the worst layouts, worst first
    const auto remember = [&](const Places& places, const tilvard::bench::ProbeResult& result,
                              std::uint64_t fitness) {
        if (worst.size() >= 5 && fitness <= worst.back().work) {
            return;
        }
        for (const Found& found : worst) {
            if (found.places == places) {
                return;
            }
        }
        const bool newWorst = worst.empty() || fitness > worst.front().work;
        worst.push_back({fitness, places, result});
        std::sort(worst.begin(), worst.end(),
                  [](const Found& a, const Found& b) { return a.work > b.work; });
        if (worst.size() > 5) {
            worst.pop_back();
        }
        if (newWorst) {
            std::printf("%.2f min: %s %llu%s, %zu tiles, %s, %.3f s\n  %s\n", elapsedMinutes(),
                        options.explainFitness ? "explanation us" : "work",
                        static_cast<unsigned long long>(fitness),
                        result.decided ? "" : " (budget exhausted)", places.size(),
                        result.decided ? (result.clearable ? "yes" : "no") : "?", result.seconds,
                        text(places).c_str());
            std::fflush(stdout);
        }
    };
    std::uint64_t probes = 0;
    double probeSeconds = 0;
    // The slowest search by time, measured again twice when it is first seen and counted by
    // the quickest of the three, so that a search the machine merely interrupted is not taken
    // for a slow layout.
    double slowest = 0;
    Places slowestPlaces;
    while (elapsedMinutes() < options.minutes) {
        Places current = accepted(starts[static_cast<std::size_t>(random() % starts.size())]);
        tilvard::bench::ProbeResult currentResult = probe(current, options.budget);
        std::uint64_t currentFitness = fitnessOf(options, current, currentResult);
        ++probes;
        remember(current, currentResult, currentFitness);
        for (int stale = 0; stale < 300 && elapsedMinutes() < options.minutes; ++stale) {
            const Places next = mutate(current, random);
            if (next.size() % 2 != 0 || next.size() < 2) {
                continue;
            }
            const tilvard::bench::ProbeResult result = probe(next, options.budget);
            ++probes;
            probeSeconds += result.seconds;
            if (result.seconds > slowest) {
                double quickest = result.seconds;
                for (int again = 0; again < 2; ++again) {
                    quickest = std::min(quickest, probe(next, options.budget).seconds);
                }
                if (quickest > slowest) {
                    slowest = quickest;
                    slowestPlaces = next;
                }
            }
            const std::uint64_t fitness = fitnessOf(options, next, result);
            remember(next, result, fitness);
            if (fitness >= currentFitness) {
                if (fitness > currentFitness) {
                    stale = 0;
                }
                current = next;
                currentResult = result;
                currentFitness = fitness;
            }
        }
    }
    std::printf("hunt over: %.1f min, %llu layouts searched (%.1f s of search), worst work %llu, "
                "slowest search %.4f s (the quickest of three runs)\n",
                elapsedMinutes(), static_cast<unsigned long long>(probes), probeSeconds,
                static_cast<unsigned long long>(worst.empty() ? 0 : worst.front().work), slowest);
    if (!options.out.empty()) {
        std::ofstream out(options.out);
        for (const Found& found : worst) {
            out << "// " << (options.explainFitness ? "explanation us " : "work ") << found.work
                << ", search work " << found.result.work << ", " << found.places.size()
                << " tiles, "
                << (found.result.decided ? (found.result.clearable ? "yes" : "no") : "undecided")
                << ", " << found.result.seconds << " s\n"
                << text(found.places) << "\n";
        }
        if (!slowestPlaces.empty()) {
            out << "// the slowest search, " << slowest << " s, " << slowestPlaces.size()
                << " tiles\n"
                << text(slowestPlaces) << "\n";
        }
    }
    return 0;
}
