#pragma once

#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/pair_schedule.h"
#include "solver/detail/partner_split.h"
#include "solver/detail/search_control.h"
#include "solver/detail/side_choice_search.h"
#include "solver/tuning.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The tree that SideChoiceSearch's runs search (see side_choice_search.h), split by role:
// side_choice_tree.cpp branches and probes, side_order.cpp closes the order that the sides give,
// side_play_by_labels.cpp plays the position by the labels of a schedule, and
// side_refuted_choices.cpp keeps the table of refuted choices the runs share.
namespace tilvard::solver {

// The side a tile is freed from: open while no side is chosen for it.
enum class Side : std::uint8_t { open, left, right };

using Sides = std::array<Side, kMaxSolverTiles>;

// One tree of the search over sides, searched depth first from no side chosen.
class SideChoiceTree {
public:
    SideChoiceTree(const ClearingState& state, SearchControl& control);

    int twoSidedCount() const { return twoSided_.size(); }
    bool hasPartnerSplit() const { return split_.has_value(); }

    // One run from no side chosen, giving up after the work budget.
    SideSearchOutcome run(ClearingPlan& plan, std::uint64_t budget, SideRun kind);

private:
    // The working arrays of one node; a node reads them only until it branches, so one set
    // serves every level.
    struct Scratch {
        Precedence direct{};
        Precedence before{};
        Precedence cover{};
        StepOfTile steps{};
        LabelOfTile labels{};
    };

    // The sides fixed by branching on the way to a node, in the group of the tree it is in;
    // what closeOrder forces follows from them.
    static constexpr int kWholeTree = -1;
    struct Choices {
        TileSet left;
        TileSet right;
        int group = kWholeTree;
    };

    // The runs by partners search the tree once for each partner set of the split, each group
    // with its partners after all of the split's partnersFollow: every clearing is in one of
    // the groups, so when each is refuted, so is the position. The other runs search it whole.
    bool searchGroups();

    bool search(Sides& sides, const Choices& chosen);

    // Tries each side of kProbedTiles open tiles that the schedule wrongs, the most often
    // refuted first (see refutedSides_), then the latest for the first and those whose nearer
    // side is latest for the others, one schedule each (counted as a
    // node): a side whose order has no schedule is impossible, so the tile takes the other, and
    // when neither side is possible no clearing agrees with the sides. A tile's side fixed so
    // follows from the choices made, as closeOrder's do, so what the node learns stays true.
    enum class Probe : std::uint8_t { nothingFixed, fixed, refuted, cleared };
    static constexpr std::size_t kProbedTiles = tuning::kProbedTiles;
    Probe probeWronged(Sides& sides, const StepOfTile& steps);

    // Remembers that no clearing agrees with the choices, a fact that holds in every later
    // run: a restart then skips at once what the runs before it refuted, so restarts cost a
    // refutation little. The table is bounded; when full, the oldest entries give way. Each
    // entry is filed under one of its choices (its highest tile), so that a node reads only
    // the entries that one of its own choices could complete.
    void learn(const Choices& chosen);

    // The file of an entry: its highest tile, with the side chosen for it.
    static std::size_t fileOf(const Choices& choices);

    // Whether the sides include the choices of a refuted node.
    bool refutedBefore(const Sides& sides) const;

    // Plays the position by the real free rule, each step taking the two free tiles of the
    // highest labels: the labelling is a good guide even where the schedule it gave wrongs a
    // tile, as the play lets every tile be freed from either side. kPlayCleared, with the
    // clearing in found_, when the play clears the position; otherwise, in the runs that find
    // (the only ones that branch on it), the open tile that held the play up the most, or -1
    // when none did or the run refutes. A tile holds the play up when it is not free,
    // with nothing above it, so that only its sides keep it, while a tile of a lower label is
    // taken; the most is by how far the labels of the two lie apart. On the layouts that make
    // the runs long, the play fails only at its very end, when a column is left without the
    // partners that the play spent early, and it spends them when it must reach far down the
    // labels for a free tile. Branching on the tile that sent it furthest found clearings in a
    // tenth of the nodes that branching on the first tile to hold the play up needed.
    static constexpr int kPlayCleared = -2;
    int playByLabels(const LabelOfTile& labels, const Sides& sides);

    // The open tile, of those in play above the label of the second tile taken (or all when
    // there is none) and not free, that nothing above holds, or -1.
    int heldUpBy(const TileSet& labelsInPlay, const TileSet& freeLabels, int first, int second,
                 const std::array<std::uint8_t, kMaxSolverTiles>& tileOfLabel,
                 const ClearingState& play, const Sides& sides) const;

    // The steps by which the side's tiles miss going before the given step, summed.
    static int lateness(const TileSet& side, const StepOfTile& steps, int step);

    // Among the open tiles none of whose sides has gone before them, the one the run's
    // branching picks (ties to the latest step), or -1 when there is none: refuting, the one
    // most often refuted (see refutedSides_), of those the one whose farther side is late by
    // the most steps; for the branching on the play, whose own pick is taken when the play has
    // one, the one whose nearer side is.
    int wrongedToBranchOn(const Sides& sides, const StepOfTile& steps) const;

    // The order the sides give, closed and as its cover, with what follows from it: an open
    // tile whose one side would close a cycle gets the other, and an open tile waits for
    // whatever it must wait for under either side. False when the order has a cycle or an
    // open tile can take neither side: then no clearing agrees with the sides.
    bool closeOrder(Sides& sides, Precedence& direct, Precedence& before, Precedence& cover) const;

    static TileSet withPredecessors(const TileSet& set, const Precedence& before);

    // before := the transitive closure of direct, cover := its cover; false on a cycle.
    bool close(const Precedence& direct, Precedence& before, Precedence& cover) const;

    // A direct predecessor is immediate unless it precedes another one: whatever precedes a
    // tile precedes it through one of its direct predecessors.
    static bool visit(int t, const Precedence& direct, Precedence& before, Precedence& cover,
                      std::array<std::uint8_t, kMaxSolverTiles>& mark);

    SearchControl& control_;
    SearchStatistics& statistics_;
    const ClearingState start_;
    TileSet tiles_;
    TileSet twoSided_; // tiles with neighbours in play on both sides
    std::array<TileSet, kMaxSolverTiles> above_{};
    std::array<TileSet, kMaxSolverTiles> left_{};
    std::array<TileSet, kMaxSolverTiles> right_{};
    std::uint64_t workLimit_ = 0;
    std::uint64_t nodeWork_;
    // For each tile, how often a probe found both of its sides impossible. Such a tile is one
    // the failure turns on: under the sides chosen above it, neither of its own leaves a
    // schedule. The runs that refute branch on and probe the most often refuted tiles first,
    // as conflict-driven solvers pick the variables of recent conflicts, so that a run refutes
    // near the root what a tree that branches on them late refutes again under every choice
    // above them; the counts carry over from run to run, so a restart starts from what the runs
    // before it met. On the funnels that the hunts climb, the same tiles refute whatever the
    // draws put above them: the worst of 40 draws of the worst funnel known fell from 24,177
    // units to 5,447.
    std::array<std::uint32_t, kMaxSolverTiles> refutedSides_{};
    std::unique_ptr<Scratch> scratch_;
    std::unique_ptr<Scratch> probeScratch_ = std::make_unique<Scratch>();
    ClearingPlan probePlan_;
    ClearingPlan found_;
    bool exhausted_ = false;
    bool finding_ = false;
    bool byPartners_ = false;
    static constexpr std::size_t kMostRefuted = tuning::kMostRefutedChoices;
    std::vector<Choices> refuted_;
    std::array<std::vector<std::uint16_t>, 2 * kMaxSolverTiles> filed_; // by fileOf
    std::size_t nextReplaced_ = 0;
    bool everythingRefuted_ = false; // a run refuted the start: no clearing at all
    // A bound on the groups (see tuning.h).
    static constexpr std::size_t kMostPartnerSets = tuning::kMostPartnerSets;
    std::optional<PartnerSplit> split_;
    std::vector<bool> groupRefuted_; // by partner set
    int group_ = kWholeTree;         // of the run's current search
};

} // namespace tilvard::solver
