#include "solver/detail/pair_schedule.h"

#include <vector>

namespace tilvard::solver {
namespace {

// The labels of a tile's successors as a set over label numbers: comparing two such sets as
// binary numbers, highest word first, is comparing the successors' labels read as decreasing
// sequences, a proper prefix being the smaller.
int compareFromTop(const TileSet& a, const TileSet& b) {
    for (int w = TileSet::kWords - 1; w >= 0; --w) {
        const std::uint64_t x = a.words()[static_cast<std::size_t>(w)];
        const std::uint64_t y = b.words()[static_cast<std::size_t>(w)];
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}

constexpr int kUnlabelled = -1;

} // namespace

bool schedulePairs(const TileSet& tiles, const Precedence& before, random::Generator& generator,
                   ClearingPlan& plan, StepOfTile& steps) {
    const int count = tiles.size();
    if (count % 2 != 0) {
        return false;
    }
    const int planBefore = plan.size();
    // The successors, then only the immediate ones: the labelling reads the order without its
    // transitive edges.
    Precedence after{};
    tiles.forEach([&](int t) {
        before[static_cast<std::size_t>(t)].forEach(
            [&](int p) { after[static_cast<std::size_t>(p)].insert(t); });
    });
    Precedence immediate{};
    std::array<int, kMaxSolverTiles> unlabelledSuccessors{};
    tiles.forEach([&](int t) {
        const auto ti = static_cast<std::size_t>(t);
        TileSet implied;
        after[ti].forEach([&](int s) { implied |= after[static_cast<std::size_t>(s)]; });
        immediate[ti] = without(after[ti], implied);
        unlabelledSuccessors[ti] = immediate[ti].size();
    });

    std::array<int, kMaxSolverTiles> label{};
    label.fill(kUnlabelled);
    std::array<TileSet, kMaxSolverTiles> successorLabels{};
    std::vector<int> byLabel; // tiles in label order
    byLabel.reserve(static_cast<std::size_t>(count));
    std::vector<int> ties;
    TileSet labelable; // unlabelled tiles whose successors all carry labels
    tiles.forEach([&](int t) {
        if (unlabelledSuccessors[static_cast<std::size_t>(t)] == 0) {
            labelable.insert(t);
        }
    });
    for (int next = 0; next < count; ++next) {
        ties.clear();
        int best = -1;
        labelable.forEach([&](int t) {
            const int order =
                best < 0 ? -1
                         : compareFromTop(successorLabels[static_cast<std::size_t>(t)],
                                          successorLabels[static_cast<std::size_t>(best)]);
            if (order < 0) {
                best = t;
                ties.assign(1, t);
            } else if (order == 0) {
                ties.push_back(t);
            }
        });
        const int chosen =
            ties[generator.below(static_cast<std::uint32_t>(ties.size()))];
        label[static_cast<std::size_t>(chosen)] = next;
        byLabel.push_back(chosen);
        labelable.erase(chosen);
        before[static_cast<std::size_t>(chosen)].forEach([&](int p) {
            const auto pi = static_cast<std::size_t>(p);
            if (immediate[pi].contains(chosen)) {
                successorLabels[pi].insert(next);
                if (--unlabelledSuccessors[pi] == 0) {
                    labelable.insert(p);
                }
            }
        });
    }

    // Fill the steps, highest labels first, from the tiles whose predecessors have all gone.
    TileSet gone;
    TileSet left = tiles;
    for (int step = 0; step < count / 2; ++step) {
        int taken[2] = {-1, -1};
        int found = 0;
        for (int l = count - 1; l >= 0 && found < 2; --l) {
            const int t = byLabel[static_cast<std::size_t>(l)];
            if (left.contains(t) && before[static_cast<std::size_t>(t)].isSubsetOf(gone)) {
                taken[found++] = t;
            }
        }
        if (found < 2) {
            plan.truncate(planBefore);
            return false;
        }
        for (const int t : taken) {
            left.erase(t);
            steps[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(step);
        }
        gone.insert(taken[0]);
        gone.insert(taken[1]);
        plan.push(taken[0], taken[1]);
    }
    return true;
}

} // namespace tilvard::solver
