#include "solver/detail/pair_schedule.h"

#include <algorithm>
#include <utility>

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
    Precedence immediate; // the cover turned round: the immediate successors
    Precedence successorLabels;
    std::array<int, kMaxSolverTiles> unlabelledSuccessors;
    std::array<int, kMaxSolverTiles> unscheduledPredecessors;
    std::array<int, kMaxSolverTiles> byLabel; // tiles in label order
    std::array<int, kMaxSolverTiles> queue;   // labelable tiles, in the order they get labels
};

// Sorts queue[begin, end) by the successors' labels, smallest first, each run of equal ones in
// an order drawn from the generator.
void sortGroup(Work& w, int begin, int end, random::Generator& generator) {
    if (end - begin < 2) {
        return;
    }
    const auto labelsOf = [&](int t) -> const TileSet& {
        return w.successorLabels[static_cast<std::size_t>(t)];
    };
    int* const first = w.queue.data() + begin;
    int* const last = w.queue.data() + end;
    std::sort(first, last,
              [&](int a, int b) { return compareFromTop(labelsOf(a), labelsOf(b)) < 0; });
    for (int* run = first; run != last;) {
        int* runEnd = run + 1;
        while (runEnd != last && labelsOf(*runEnd) == labelsOf(*run)) {
            ++runEnd;
        }
        for (auto i = static_cast<std::uint32_t>(runEnd - run); i > 1; --i) {
            std::swap(run[i - 1], run[generator.below(i)]);
        }
        run = runEnd;
    }
}

} // namespace

Precedence coverOf(const TileSet& tiles, const Precedence& before) {
    Precedence cover{};
    // Tiles above have the higher indices, so going up the set meets the nearer ones first,
    // and those already implied bring nothing new, as the order is closed.
    tiles.forEach([&](int t) {
        const auto ti = static_cast<std::size_t>(t);
        TileSet implied;
        before[ti].forEach([&](int p) {
            if (!implied.contains(p)) {
                implied |= before[static_cast<std::size_t>(p)];
            }
        });
        cover[ti] = without(before[ti], implied);
    });
    return cover;
}

bool schedulePairs(const TileSet& tiles, const Precedence& cover, random::Generator& generator,
                   ClearingPlan& plan, StepOfTile& steps, LabelOfTile& labels) {
    const int count = tiles.size();
    if (count % 2 != 0) {
        return false;
    }
    thread_local Work work;
    Work& w = work;
    tiles.forEach([&](int t) { w.immediate[static_cast<std::size_t>(t)] = TileSet{}; });
    tiles.forEach([&](int t) {
        cover[static_cast<std::size_t>(t)].forEach(
            [&](int p) { w.immediate[static_cast<std::size_t>(p)].insert(t); });
    });
    // A tile becomes labelable when its last successor gets its label, so that label is the
    // highest in its successors' labels: a tile that became labelable later compares above
    // every earlier one. The labelling therefore takes the labelable tiles in the order they
    // became so, each group that came with one label sorted by the rest of its successors'
    // labels, the tiles without successors first. Tiles that compare equal are drawn in a
    // random order.
    int queued = 0;
    tiles.forEach([&](int t) {
        const auto ti = static_cast<std::size_t>(t);
        w.unlabelledSuccessors[ti] = w.immediate[ti].size();
        w.successorLabels[ti] = TileSet{};
        if (w.unlabelledSuccessors[ti] == 0) {
            w.queue[static_cast<std::size_t>(queued++)] = t;
        }
    });
    sortGroup(w, 0, queued, generator);
    for (int next = 0; next < count; ++next) {
        const int chosen = w.queue[static_cast<std::size_t>(next)];
        labels[static_cast<std::size_t>(chosen)] = static_cast<std::uint8_t>(next);
        w.byLabel[static_cast<std::size_t>(next)] = chosen;
        const int groupBegin = queued;
        cover[static_cast<std::size_t>(chosen)].forEach([&](int p) {
            const auto pi = static_cast<std::size_t>(p);
            w.successorLabels[pi].insert(next);
            if (--w.unlabelledSuccessors[pi] == 0) {
                w.queue[static_cast<std::size_t>(queued++)] = p;
            }
        });
        sortGroup(w, groupBegin, queued, generator);
    }

    // Fill the steps, highest labels first, from the tiles whose predecessors have all gone
    // in earlier steps: those whose immediate predecessors have, as the others precede these.
    // Readiness is kept as a set over labels, so the two highest are its last members.
    const int planBefore = plan.size();
    TileSet readyLabels;
    tiles.forEach([&](int t) {
        const auto ti = static_cast<std::size_t>(t);
        w.unscheduledPredecessors[ti] = cover[ti].size();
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
