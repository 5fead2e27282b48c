/*
 * Searches depth first over the side each two-sided tile is freed from. run sets the mode flags
 * and the work limit, then searchGroups starts search on the whole tree or on one partner group
 * after another. A node closes the order its sides give, draws a pair schedule from the cover and
 * is done when the schedule wrongs no open tile; otherwise it may probe, then plays by labels,
 * then branches. Work counters, refuted choices and refutation counts last from run to run, while
 * the scratch arrays and found_ are overwritten by each node.
 */
#include "solver/detail/side_choice_tree.h"

#include <algorithm>
#include <array>

namespace tilvard::solver {

SideChoiceTree::SideChoiceTree(const ClearingState& state, SearchControl& control)
    : control_(control), statistics_(control.statistics()), start_(state),
      tiles_(state.remaining()), nodeWork_(SearchStatistics::sideNodeWork(state.remainingCount())),
      scratch_(std::make_unique<Scratch>()) {
    const SolverLayout& layout = state.layout();
    tiles_.forEach([&](int t) {
        const TileLinks& links = layout.links(t);
        const auto ti = static_cast<std::size_t>(t);
        for (const std::uint8_t a : links.aboveTiles()) {
            above_[ti].insert(a);
        }
        for (const std::uint8_t l : links.leftTiles()) {
            left_[ti].insert(l);
        }
        for (const std::uint8_t r : links.rightTiles()) {
            right_[ti].insert(r);
        }
        // Neighbours already gone from the position are dropped, so a tile with nothing left on
        // one side is not two-sided and never needs a choice.
        above_[ti] &= tiles_;
        left_[ti] &= tiles_;
        right_[ti] &= tiles_;
        if (!left_[ti].empty() && !right_[ti].empty()) {
            twoSided_.insert(t);
        }
    });
    // The split reads the order that holds with every side open; it costs about a node.
    statistics_.sideWork += nodeWork_;
    // group_ is still kWholeTree here, so closeOrder does not touch the split that is yet to be
    // built. If the order has a cycle, split_ stays empty and a later run meets the same cycle at
    // its root.
    Sides sides{};
    Scratch& s = *scratch_;
    if (closeOrder(sides, s.direct, s.before, s.cover)) {
        split_ = findPartnerSplit(tiles_, s.before, kMostPartnerSets);
        // A split with no partner set leaves no group for a clearing to be in, so the position is
        // refuted before any run.
        everythingRefuted_ = split_ && split_->partnerSets.empty();
        groupRefuted_.assign(split_ ? split_->partnerSets.size() : 0, false);
    }
}

SideSearchOutcome SideChoiceTree::run(ClearingPlan& plan, std::uint64_t budget, SideRun kind) {
    finding_ = kind == SideRun::finding;
    byPartners_ = kind == SideRun::refutingByPartners;
    // sideWork adds up over all runs, so the limit is set relative to it: with 300 units spent and
    // a budget of 500, this run stops at 800.
    workLimit_ = statistics_.sideWork + budget;
    exhausted_ = false;
    if (searchGroups()) {
        for (int p = 0; p < found_.size(); ++p) {
            plan.push(found_[p].first, found_[p].second);
        }
        return SideSearchOutcome::cleared;
    }
    // search also returns false when it gives up, so only exhausted_ tells an unfinished run from
    // a refutation.
    return exhausted_ ? SideSearchOutcome::undecided : SideSearchOutcome::notClearable;
}

bool SideChoiceTree::searchGroups() {
    if (!split_ || !byPartners_) {
        // A run by partners may have left a group index here, and closeOrder would go on adding
        // that group's constraints.
        group_ = kWholeTree;
        Sides sides{};
        return search(sides, Choices{});
    }
    // Only a run over the tree whole can refute it whole (see learn).
    if (everythingRefuted_) {
        return false;
    }
    for (std::size_t g = 0; g < groupRefuted_.size(); ++g) {
        // Groups refuted by an earlier run are passed over, so a restart spends its budget on
        // those still undecided.
        if (groupRefuted_[g]) {
            continue;
        }
        group_ = static_cast<int>(g);
        Sides sides{};
        Choices none;
        none.group = group_;
        if (search(sides, none)) {
            return true;
        }
        // This test must come before the group is marked: a search cut short has proved nothing,
        // and the mark would hide the group from every later run.
        if (exhausted_) {
            return false;
        }
        groupRefuted_[g] = true;
    }
    everythingRefuted_ = true;
    return false;
}

// On true, found_ holds the clearing; on false, the choices are refuted unless exhausted_ is set.
// sides also gathers what closeOrder and the probes force, while chosen keeps only what was
// branched on, so that learned entries stay small and match more nodes.
bool SideChoiceTree::search(Sides& sides, const Choices& chosen) {
    // The limit is tested only on entry, so the probes of one node can carry the work past it.
    if (control_.shouldStop() || statistics_.sideWork >= workLimit_) {
        exhausted_ = true;
        return false;
    }
    ++statistics_.sideNodes;
    statistics_.sideWork += nodeWork_;
    Scratch& s = *scratch_;
    int wronged = -1;
    // Another round runs only after a probe has fixed a side. Sides never go back to open within a
    // node, so the rounds come to an end.
    for (;;) {
        // refutedBefore comes second so that it sees the sides closeOrder has just forced, which
        // lets more of the stored entries match.
        if (!closeOrder(sides, s.direct, s.before, s.cover) || refutedBefore(sides)) {
            return false;
        }
        found_.truncate(0);
        if (!schedulePairs(tiles_, s.cover, control_.generator(), found_, s.steps, s.labels)) {
            learn(chosen);
            return false;
        }
        wronged = wrongedToBranchOn(sides, s.steps);
        // Every open tile has one side gone before it, and the chosen sides are part of the order,
        // so the schedule in found_ is itself a clearing.
        if (wronged < 0) {
            return true;
        }
        const Probe probe = finding_ ? Probe::nothingFixed : probeWronged(sides, s.steps);
        if (probe == Probe::cleared) {
            return true;
        }
        if (probe == Probe::refuted) {
            learn(chosen);
            return false;
        }
        if (probe == Probe::nothingFixed) {
            break;
        }
    }
    // Every run plays, as the runs that refute meet clearings too: on the hunts' clearable
    // pyramids their plays took the nodes to two fifths, at a twentieth more time on the
    // layouts that have none. Only the runs that find branch on the play's pick.
    const int blocked = playByLabels(s.labels, sides);
    if (blocked == kPlayCleared) {
        return true;
    }
    if (blocked >= 0) {
        wronged = blocked;
    }
    const auto wi = static_cast<std::size_t>(wronged);
    // The side whose tiles the schedule had nearer to gone at the wronged tile's step
    // first, by the steps they are late in all.
    const int lateLeft = lateness(left_[wi], s.steps, s.steps[wi]);
    const int lateRight = lateness(right_[wi], s.steps, s.steps[wi]);
    Side first = lateLeft < lateRight ? Side::left : Side::right;
    // The line above leaves a tie at right, and this draw turns half of the ties to left, so
    // restarts can take different paths. Sums of 2 on the left and 5 on the right try left first
    // without a draw.
    if (lateLeft == lateRight && control_.generator().below(2) == 0) {
        first = Side::left;
    }
    const Side second = first == Side::left ? Side::right : Side::left;
    for (const Side side : {first, second}) {
        // Each side starts from its own copy, so nothing forced under the first side leaks into
        // the second.
        Sides child = sides;
        child[wi] = side;
        Choices childChoices = chosen;
        (side == Side::left ? childChoices.left : childChoices.right).insert(wronged);
        if (search(child, childChoices)) {
            return true;
        }
        // Leaving here skips learn, since a child that ran out of work is not refuted.
        if (exhausted_) {
            return false;
        }
    }
    // Both sides of the tile failed, so the choices above it fail without it: refuting {a left, b
    // left} and {a left, b right} proves {a left} impossible.
    learn(chosen);
    return false;
}

// Fixes are written to the caller's sides, so later probes of the round build on them, while the
// candidates and their ranking stay those of the schedule passed in.
SideChoiceTree::Probe SideChoiceTree::probeWronged(Sides& sides, const StepOfTile& steps) {
    std::array<int, kMaxSolverTiles> wronged{};
    std::array<int, kMaxSolverTiles> nearerLate{}; // by tile: the lateness of its nearer side
    std::size_t count = 0;
    twoSided_.forEach([&](int t) {
        const auto ti = static_cast<std::size_t>(t);
        const int lateLeft = lateness(left_[ti], steps, steps[ti]);
        const int lateRight = lateness(right_[ti], steps, steps[ti]);
        if (sides[ti] == Side::open && lateLeft > 0 && lateRight > 0) {
            wronged[count++] = t;
            nearerLate[ti] = std::min(lateLeft, lateRight);
        }
    });
    const std::size_t probed = std::min(count, kProbedTiles);
    // The most often refuted tiles first; of equal counts, the first probe takes the latest
    // tile and the others the tiles whose nearer side is latest, the likeliest to fail on both
    // sides. Each order alone left some funnels a slow draw that the other settles at once.
    const auto latest = [&](int a, int b) {
        const auto ai = static_cast<std::size_t>(a);
        const auto bi = static_cast<std::size_t>(b);
        if (refutedSides_[ai] != refutedSides_[bi]) {
            return refutedSides_[ai] > refutedSides_[bi];
        }
        return steps[ai] > steps[bi];
    };
    const auto latestNearerSide = [&](int a, int b) {
        const auto ai = static_cast<std::size_t>(a);
        const auto bi = static_cast<std::size_t>(b);
        if (refutedSides_[ai] != refutedSides_[bi]) {
            return refutedSides_[ai] > refutedSides_[bi];
        }
        if (nearerLate[ai] != nearerLate[bi]) {
            return nearerLate[ai] > nearerLate[bi];
        }
        return steps[ai] > steps[bi];
    };
    const auto end = wronged.begin() + static_cast<std::ptrdiff_t>(count);
    // With no candidate, begin() + 1 would lie beyond end and the second sort would get an invalid
    // range.
    if (probed > 0) {
        // With equal refutation counts, tiles at steps 30, 20 and 10 whose nearer sides are late
        // by 1, 4 and 6 are probed in the order 30, 10, 20.
        std::partial_sort(wronged.begin(), wronged.begin() + 1, end, latest);
        std::partial_sort(wronged.begin() + 1,
                          wronged.begin() + static_cast<std::ptrdiff_t>(probed), end,
                          latestNearerSide);
    }
    // Probes need their own arrays: steps lives in scratch_, and search still reads the steps and
    // labels there when nothing gets fixed.
    Scratch& p = *probeScratch_;
    Probe outcome = Probe::nothingFixed;
    for (std::size_t i = 0; i < probed; ++i) {
        const auto ti = static_cast<std::size_t>(wronged[i]);
        if (sides[ti] != Side::open) {
            continue; // fixed by the probe of a tile before it
        }
        bool possible[2] = {false, false};
        for (const Side side : {Side::left, Side::right}) {
            ++statistics_.sideNodes;
            statistics_.sideWork += nodeWork_;
            Sides trial = sides;
            trial[ti] = side;
            probePlan_.truncate(0);
            const bool schedulable =
                closeOrder(trial, p.direct, p.before, p.cover) &&
                schedulePairs(tiles_, p.cover, control_.generator(), probePlan_, p.steps, p.labels);
            // A trial schedule that wrongs no open tile is already a clearing, so the probing ends
            // with it in found_.
            if (schedulable && wrongedToBranchOn(trial, p.steps) < 0) {
                found_ = probePlan_;
                return Probe::cleared;
            }
            possible[side == Side::left ? 0 : 1] = schedulable;
        }
        if (!possible[0] && !possible[1]) {
            // Only a tile that fails on both sides is counted; one with a single impossible side
            // is fixed below and keeps its count.
            ++refutedSides_[ti];
            return Probe::refuted;
        }
        if (!possible[0] || !possible[1]) {
            sides[ti] = possible[0] ? Side::left : Side::right;
            outcome = Probe::fixed;
        }
    }
    return outcome;
}

// A side tile taken in the same step counts as late by one, because it has to be gone before that
// step. For step 5, side tiles at steps 3, 5 and 7 add 0, 1 and 3, which makes 4; the sum is zero
// exactly when the whole side goes earlier.
int SideChoiceTree::lateness(const TileSet& side, const StepOfTile& steps, int step) {
    int late = 0;
    side.forEach(
        [&](int t) { late += std::max(0, steps[static_cast<std::size_t>(t)] - step + 1); });
    return late;
}

int SideChoiceTree::wrongedToBranchOn(const Sides& sides, const StepOfTile& steps) const {
    int wronged = -1;
    int wrongedMiss = 0;
    twoSided_.forEach([&](int t) {
        const auto ti = static_cast<std::size_t>(t);
        if (sides[ti] != Side::open) {
            return;
        }
        const int step = steps[ti];
        const int lateLeft = lateness(left_[ti], steps, step);
        const int lateRight = lateness(right_[ti], steps, step);
        if (lateLeft == 0 || lateRight == 0) {
            return;
        }
        // Take one tile late by 1 and 9 and another late by 3 and 4: a finding run compares 1 with
        // 3 and picks the second, while a refuting run with equal counts compares 9 with 4 and
        // picks the first.
        const int miss = finding_ ? std::min(lateLeft, lateRight) : std::max(lateLeft, lateRight);
        if (!finding_ && wronged >= 0 &&
            refutedSides_[ti] != refutedSides_[static_cast<std::size_t>(wronged)]) {
            if (refutedSides_[ti] > refutedSides_[static_cast<std::size_t>(wronged)]) {
                wronged = t;
                wrongedMiss = miss;
            }
            return;
        }
        if (wronged < 0 || miss > wrongedMiss ||
            (miss == wrongedMiss && step > steps[static_cast<std::size_t>(wronged)])) {
            wronged = t;
            wrongedMiss = miss;
        }
    });
    return wronged;
}

} // namespace tilvard::solver
