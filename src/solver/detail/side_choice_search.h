#pragma once

#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/search_control.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tilvard::solver {

enum class SideSearchOutcome { cleared, notClearable, undecided };

// The kinds of runs of the search over sides (see SideChoiceSearch).
enum class SideRun : std::uint8_t {
    finding,            // branches on the tile that held up the play by labels the most
    refuting,           // probes and branches on the wronged tile whose farther side is latest
    refutingByPartners, // the same, by the groups of the partner split
};

// Decides the position by the side each tile is freed from, not by the order of positions.
//
// A tile must wait for everything above it and, when both of its sides hold tiles, for all
// of one side. Once a side is chosen for every such tile, "must go before" is a strict order,
// and a clearing is exactly a schedule of that order on two machines with no idle step, which
// the two-machine labelling decides in polynomial time (see schedulePairs). So the search
// branches on sides only: at each node it schedules the order that the chosen sides give
// (open tiles waiting for neither side, which can only make the schedule easier, so a failure
// is final). A schedule in which every open tile happens to have one side gone before it is
// a clearing; so is a play of the position by the labels, tried at every node, which clears
// most clearable layouts long before every side is fixed. Otherwise one
// open tile is given each side in turn. In the runs that refute (see below) it is the wronged
// tile whose farther side is late by the most steps: layouts fail in their last steps, and
// deciding the end first makes a failure show within a few nodes where deciding from the
// start enumerates the early choices under it. Before branching, those runs also try each
// side of the two latest wronged tiles with one schedule each, and a tile of which one side
// has no schedule takes the other. In the runs that find it is the open tile that held up the
// play the most, which reaches clearings sooner. Before scheduling, a node fixes the side of
// an open tile when the other would close a cycle and makes it wait for what both of its
// sides must wait for.
//
// The count of positions in the state's layout decides its cost, not how many of its tiles
// are free together, so it settles at once the layouts with a large independent part that
// make the search over positions slow.
//
// Many layouts that cannot be cleared fail only at the end, where a column of tiles, which
// cannot pair among themselves, runs out of partners. A run that refutes may then search the
// tree once for each choice of the partners the column needs (see PartnerSplit), each with
// its partners after all that precedes the column: a choice forces at once the sides of the
// tiles around its partners, which the tree whole enumerates before it meets the column. On the
// hunts' layouts of that kind the groups took a few dozen nodes where the tree whole took 700 to
// 2,800; on others every group is as hard as the tree, so the runs by groups come beside those over
// the tree whole, not in their stead.
//
// The work of a run that finds a clearing varies by orders of magnitude with the draws that break
// ties, while a refutation needs the whole of one tree. So the trees are searched again and again
// from the start, by kinds of runs that take turns, each with its share of the work: one that
// finds, one that refutes and, when the position has a partner split, one that refutes by its
// groups, with five shares (tuning::kPartnerRunShare): on the funnels that the hunts climb, the
// groups refute the position where the other runs spend their shares in vain. Over the 1,175
// layouts the hunts had collected, these three took a sixth fewer nodes, and at worst three fifths
// as many, as five kinds that added runs branching on the wronged tile of the latest step without
// probing. The runs that find have budgets of the Luby sequence (1, 1, 2, 1, 1, 2, 4, ...) times a
// unit: the short runs catch the lucky draws, and a run of any length comes within a factor of the
// sequence's logarithm of the total. The runs that refute quadruple their budget each time, so all
// of them before the one that completes the tree cost a third of its budget (doubling, which wastes
// less when the budget fits, took a fifth more nodes on the hunts' refutable layouts, as each
// restart walks again what the table of refuted choices forgot). The runs share what they refuted
// (a bounded table of choices that no clearing agrees with), so a run that starts again skips at
// once what the runs before it refuted. A caller advances the runs turn by turn.
class SideChoiceTree;
class SideChoiceSearch {
public:
    // For the position the state holds now; the state must hold it at every advance.
    SideChoiceSearch(const ClearingState& state, SearchControl& control);
    ~SideChoiceSearch();
    SideChoiceSearch(const SideChoiceSearch&) = delete;
    SideChoiceSearch& operator=(const SideChoiceSearch&) = delete;

    // Goes on with the runs for about workBudget more work (counted as
    // SearchStatistics::sideWork, which grows by sideNodeWork at each node). On cleared, the
    // plan holds the clearing (appended) and the state is left cleared; otherwise both are as
    // they were. undecided when the control stopped or the budget ran out.
    SideSearchOutcome advance(ClearingState& state, ClearingPlan& plan, std::uint64_t workBudget);

private:
    SearchControl& control_;
    std::unique_ptr<SideChoiceTree> tree_;
    std::uint64_t unit_; // the work of the shortest run
    // The runs of one kind: the one that finds (first), then those that refute, over the whole
    // tree and, when the tree has a partner split, by its groups.
    struct RunKind {
        SideRun run;
        std::uint64_t fullRuns = 0; // runs done in full; a refuting one has 4^this units
        std::uint64_t work = 0;     // their work
        std::uint64_t share = 1;    // the kind's share of the work, against one for finding
    };
    std::vector<RunKind> kinds_;
};

} // namespace tilvard::solver
