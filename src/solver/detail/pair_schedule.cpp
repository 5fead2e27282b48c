#include "solver/detail/pair_schedule.h"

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

// The arrays of one call, kept off the stack of the caller's recursion.
struct Work {
    Precedence after;
    Precedence immediate; // immediate successors
    Precedence immediatePredecessors;
    Precedence successorLabels;
    std::array<int, kMaxSolverTiles> unlabelledSuccessors;
    std::array<int, kMaxSolverTiles> unscheduledPredecessors;
    std::array<int, kMaxSolverTiles> byLabel; // tiles in label order
    std::array<int, kMaxSolverTiles> ties;
};

} // namespace

bool schedulePairs(const TileSet& tiles, const Precedence& before, random::Generator& generator,
                   ClearingPlan& plan, StepOfTile& steps, LabelOfTile& labels) {
    const int count = tiles.size();
    if (count % 2 != 0) {
        return false;
    }
    thread_local Work work;
    Work& w = work;
    // The successors, then only the immediate ones: the labelling reads the order without its
    // transitive edges.
    tiles.forEach([&](int t) {
        w.after[static_cast<std::size_t>(t)] = TileSet{};
        w.immediatePredecessors[static_cast<std::size_t>(t)] = TileSet{};
    });
    tiles.forEach([&](int t) {
        before[static_cast<std::size_t>(t)].forEach(
            [&](int p) { w.after[static_cast<std::size_t>(p)].insert(t); });
    });
    TileSet labelable; // unlabelled tiles whose successors all carry labels
    tiles.forEach([&](int t) {
        const auto ti = static_cast<std::size_t>(t);
        // A successor already implied brings nothing new: what follows it follows the one that
        // implied it. Tiles above come first in the dense order's reverse, so going down it
        // meets the near successors first and skips most of the rest.
        TileSet implied;
        w.after[ti].forEachDescending([&](int s) {
            if (!implied.contains(s)) {
                implied |= w.after[static_cast<std::size_t>(s)];
            }
        });
        w.immediate[ti] = without(w.after[ti], implied);
        w.immediate[ti].forEach(
            [&](int s) { w.immediatePredecessors[static_cast<std::size_t>(s)].insert(t); });
        w.unlabelledSuccessors[ti] = w.immediate[ti].size();
        w.successorLabels[ti] = TileSet{};
        if (w.unlabelledSuccessors[ti] == 0) {
            labelable.insert(t);
        }
    });

    for (int next = 0; next < count; ++next) {
        int tieCount = 0;
        int best = -1;
        labelable.forEach([&](int t) {
            const int order =
                best < 0 ? -1
                         : compareFromTop(w.successorLabels[static_cast<std::size_t>(t)],
                                          w.successorLabels[static_cast<std::size_t>(best)]);
            if (order < 0) {
                best = t;
                tieCount = 0;
            }
            if (order <= 0) {
                w.ties[static_cast<std::size_t>(tieCount++)] = t;
            }
        });
        const int chosen =
            tieCount == 1 ? best : w.ties[generator.below(static_cast<std::uint32_t>(tieCount))];
        labels[static_cast<std::size_t>(chosen)] = static_cast<std::uint8_t>(next);
        w.byLabel[static_cast<std::size_t>(next)] = chosen;
        labelable.erase(chosen);
        w.immediatePredecessors[static_cast<std::size_t>(chosen)].forEach([&](int p) {
            const auto pi = static_cast<std::size_t>(p);
            w.successorLabels[pi].insert(next);
            if (--w.unlabelledSuccessors[pi] == 0) {
                labelable.insert(p);
            }
        });
    }

    // Fill the steps, highest labels first, from the tiles whose predecessors have all gone
    // in earlier steps: those whose immediate predecessors have, as the others precede these.
    // Readiness is kept as a set over labels, so the two highest are its last members.
    const int planBefore = plan.size();
    TileSet readyLabels;
    tiles.forEach([&](int t) {
        const auto ti = static_cast<std::size_t>(t);
        w.unscheduledPredecessors[ti] = w.immediatePredecessors[ti].size();
        if (w.unscheduledPredecessors[ti] == 0) {
            readyLabels.insert(labels[ti]);
        }
    });
    for (int step = 0; step < count / 2; ++step) {
        if (!readyLabels.hasTwoOrMore()) {
            plan.truncate(planBefore);
            return false;
        }
        int taken[2];
        for (int& t : taken) {
            const int label = readyLabels.last();
            readyLabels.erase(label);
            t = w.byLabel[static_cast<std::size_t>(label)];
            steps[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(step);
        }
        for (const int t : taken) {
            w.immediate[static_cast<std::size_t>(t)].forEach([&](int s) {
                const auto si = static_cast<std::size_t>(s);
                if (--w.unscheduledPredecessors[si] == 0) {
                    readyLabels.insert(labels[si]);
                }
            });
        }
        plan.push(taken[0], taken[1]);
    }
    return true;
}

} // namespace tilvard::solver
