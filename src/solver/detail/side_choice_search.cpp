#include "solver/detail/side_choice_search.h"

#include "solver/detail/side_choice_tree.h"
#include "solver/tuning.h"

#include <algorithm>
#include <memory>

namespace tilvard::solver {
namespace {

// The nodes of the shortest run (see tuning.h).
constexpr std::uint64_t kLeastRestartNodes = tuning::kLeastRestartNodes;
constexpr int kTwoSidedPerRestartNode = tuning::kTwoSidedPerRestartNode;
constexpr std::uint64_t kPartnerRunShare = tuning::kPartnerRunShare;

// The Luby sequence, from 1: 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ...
std::uint64_t luby(std::uint64_t index) {
    for (;;) {
        std::uint64_t power = 1; // the least 2^k - 1 at or above index
        while (power < index) {
            power = 2 * power + 1;
        }
        if (power == index) {
            return (power + 1) / 2;
        }
        index -= power / 2;
    }
}

} // namespace

SideChoiceSearch::SideChoiceSearch(const ClearingState& state, SearchControl& control)
    : control_(control), tree_(std::make_unique<SideChoiceTree>(state, control)),
      unit_(std::max<std::uint64_t>(
                kLeastRestartNodes,
                static_cast<std::uint64_t>(tree_->twoSidedCount() / kTwoSidedPerRestartNode)) *
            SearchStatistics::sideNodeWork(state.remainingCount())) {
    kinds_.push_back({SideRun::finding});
    kinds_.push_back({SideRun::refuting});
    if (tree_->hasPartnerSplit()) {
        kinds_.push_back({SideRun::refutingByPartners, 0, 0, kPartnerRunShare});
    }
}

SideChoiceSearch::~SideChoiceSearch() = default;

SideSearchOutcome SideChoiceSearch::advance(ClearingState& state, ClearingPlan& plan,
                                            std::uint64_t workBudget) {
    const int planBefore = plan.size();
    SideSearchOutcome outcome = SideSearchOutcome::undecided;
    std::uint64_t spent = 0;
    while (spent < workBudget && !control_.stopped()) {
        // The kinds share the work by their shares: the next run goes to the kind that has had
        // the least for its share, of equal ones the first.
        RunKind& runs = *std::ranges::min_element(
            kinds_, {}, [](const RunKind& kind) { return kind.work / kind.share; });
        const bool refuting = runs.run != SideRun::finding;
        const std::uint64_t runBudget =
            refuting ? (std::uint64_t{1} << std::min<std::uint64_t>(2 * runs.fullRuns, 40)) * unit_
                     : luby(runs.fullRuns + 1) * unit_;
        const std::uint64_t before = control_.statistics().sideWork;
        // A refuting run completes its budget even past the end of the turn: one cut short
        // would start again from nothing, and the overrun is at most one run of a budget that
        // the earlier runs of its kind add up to a third of.
        outcome = tree_->run(plan, refuting ? runBudget : std::min(workBudget - spent, runBudget),
                             runs.run);
        if (outcome != SideSearchOutcome::undecided) {
            break;
        }
        const std::uint64_t used = control_.statistics().sideWork - before;
        spent += used;
        runs.work += used;
        // A run cut short by the end of the turn is run again in full at the next turn.
        if (used >= runBudget) {
            ++runs.fullRuns;
        }
    }
    if (outcome == SideSearchOutcome::cleared) {
        for (int p = planBefore; p < plan.size(); ++p) {
            state.remove(plan[p].first);
            state.remove(plan[p].second);
        }
    }
    return outcome;
}

} // namespace tilvard::solver
