#include "solver/detail/side_choice_search.h"

#include "solver/detail/pair_schedule.h"
#include "solver/detail/partner_split.h"
#include "solver/tuning.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace tilvard::solver {
namespace {

enum class Side : std::uint8_t { open, left, right };

using Sides = std::array<Side, kMaxSolverTiles>;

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

// One tree of the search over sides, searched depth first from no side chosen.
class SideChoiceTree {
public:
    SideChoiceTree(const ClearingState& state, SearchControl& control)
        : control_(control), statistics_(control.statistics()), start_(state),
          tiles_(state.remaining()),
          nodeWork_(SearchStatistics::sideNodeWork(state.remainingCount())),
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
            above_[ti] &= tiles_;
            left_[ti] &= tiles_;
            right_[ti] &= tiles_;
            if (!left_[ti].empty() && !right_[ti].empty()) {
                twoSided_.insert(t);
            }
        });
        // The split reads the order that holds with every side open; it costs about a node.
        statistics_.sideWork += nodeWork_;
        Sides sides{};
        Scratch& s = *scratch_;
        if (closeOrder(sides, s.direct, s.before, s.cover)) {
            split_ = findPartnerSplit(tiles_, s.before, kMostPartnerSets);
            everythingRefuted_ = split_ && split_->partnerSets.empty();
            groupRefuted_.assign(split_ ? split_->partnerSets.size() : 0, false);
        }
    }

    int twoSidedCount() const { return twoSided_.size(); }
    bool hasPartnerSplit() const { return split_.has_value(); }

    // One run from no side chosen, giving up after the work budget.
    SideSearchOutcome run(ClearingPlan& plan, std::uint64_t budget, SideRun kind) {
        finding_ = kind == SideRun::finding;
        byPartners_ = kind == SideRun::refutingByPartners;
        workLimit_ = statistics_.sideWork + budget;
        exhausted_ = false;
        if (searchGroups()) {
            for (int p = 0; p < found_.size(); ++p) {
                plan.push(found_[p].first, found_[p].second);
            }
            return SideSearchOutcome::cleared;
        }
        return exhausted_ ? SideSearchOutcome::undecided : SideSearchOutcome::notClearable;
    }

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
    bool searchGroups() {
        if (!split_ || !byPartners_) {
            group_ = kWholeTree;
            Sides sides{};
            return search(sides, Choices{});
        }
        // Only a run over the tree whole can refute it whole (see learn).
        if (everythingRefuted_) {
            return false;
        }
        for (std::size_t g = 0; g < groupRefuted_.size(); ++g) {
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
            if (exhausted_) {
                return false;
            }
            groupRefuted_[g] = true;
        }
        everythingRefuted_ = true;
        return false;
    }

    bool search(Sides& sides, const Choices& chosen) {
        if (control_.shouldStop() || statistics_.sideWork >= workLimit_) {
            exhausted_ = true;
            return false;
        }
        ++statistics_.sideNodes;
        statistics_.sideWork += nodeWork_;
        Scratch& s = *scratch_;
        int wronged = -1;
        for (;;) {
            if (!closeOrder(sides, s.direct, s.before, s.cover) || refutedBefore(sides)) {
                return false;
            }
            found_.truncate(0);
            if (!schedulePairs(tiles_, s.cover, control_.generator(), found_, s.steps, s.labels)) {
                learn(chosen);
                return false;
            }
            wronged = wrongedToBranchOn(sides, s.steps);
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
        if (lateLeft == lateRight && control_.generator().below(2) == 0) {
            first = Side::left;
        }
        const Side second = first == Side::left ? Side::right : Side::left;
        for (const Side side : {first, second}) {
            Sides child = sides;
            child[wi] = side;
            Choices childChoices = chosen;
            (side == Side::left ? childChoices.left : childChoices.right).insert(wronged);
            if (search(child, childChoices)) {
                return true;
            }
            if (exhausted_) {
                return false;
            }
        }
        learn(chosen);
        return false;
    }

    // Tries each side of the kProbedTiles open tiles that the schedule wrongs latest, one
    // schedule each (counted as a node): a side whose order has no schedule is impossible, so
    // the tile takes the other, and when neither side is possible no clearing agrees with the
    // sides. A tile's side fixed so follows from the choices made, as closeOrder's do, so what
    // the node learns stays true.
    enum class Probe : std::uint8_t { nothingFixed, fixed, refuted, cleared };
    static constexpr std::size_t kProbedTiles = tuning::kProbedTiles;
    Probe probeWronged(Sides& sides, const StepOfTile& steps) {
        std::array<int, kMaxSolverTiles> wronged{};
        std::size_t count = 0;
        twoSided_.forEach([&](int t) {
            const auto ti = static_cast<std::size_t>(t);
            if (sides[ti] == Side::open && lateness(left_[ti], steps, steps[ti]) > 0 &&
                lateness(right_[ti], steps, steps[ti]) > 0) {
                wronged[count++] = t;
            }
        });
        const std::size_t probed = std::min(count, kProbedTiles);
        std::partial_sort(wronged.begin(), wronged.begin() + static_cast<std::ptrdiff_t>(probed),
                          wronged.begin() + static_cast<std::ptrdiff_t>(count), [&](int a, int b) {
                              return steps[static_cast<std::size_t>(a)] >
                                     steps[static_cast<std::size_t>(b)];
                          });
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
                const bool schedulable = closeOrder(trial, p.direct, p.before, p.cover) &&
                                         schedulePairs(tiles_, p.cover, control_.generator(),
                                                       probePlan_, p.steps, p.labels);
                if (schedulable && wrongedToBranchOn(trial, p.steps) < 0) {
                    found_ = probePlan_;
                    return Probe::cleared;
                }
                possible[side == Side::left ? 0 : 1] = schedulable;
            }
            if (!possible[0] && !possible[1]) {
                return Probe::refuted;
            }
            if (!possible[0] || !possible[1]) {
                sides[ti] = possible[0] ? Side::left : Side::right;
                outcome = Probe::fixed;
            }
        }
        return outcome;
    }

    // Remembers that no clearing agrees with the choices, a fact that holds in every later
    // run: a restart then skips at once what the runs before it refuted, so restarts cost a
    // refutation little. The table is bounded; when full, the oldest entries give way. Each
    // entry is filed under one of its choices (its highest tile), so that a node reads only
    // the entries that one of its own choices could complete.
    void learn(const Choices& chosen) {
        const TileSet chosenTiles = chosen.left | chosen.right;
        if (chosenTiles.empty()) {
            // A group refuted whole is marked by searchGroups.
            everythingRefuted_ = everythingRefuted_ || chosen.group == kWholeTree;
            return;
        }
        std::size_t entry = refuted_.size();
        if (entry < kMostRefuted) {
            refuted_.push_back(chosen);
        } else {
            entry = nextReplaced_;
            nextReplaced_ = (nextReplaced_ + 1) % kMostRefuted;
            std::vector<std::uint16_t>& old = filed_[fileOf(refuted_[entry])];
            *std::find(old.begin(), old.end(), static_cast<std::uint16_t>(entry)) = old.back();
            old.pop_back();
            refuted_[entry] = chosen;
        }
        filed_[fileOf(chosen)].push_back(static_cast<std::uint16_t>(entry));
    }

    // The file of an entry: its highest tile, with the side chosen for it.
    static std::size_t fileOf(const Choices& choices) {
        const int tile = (choices.left | choices.right).last();
        return 2 * static_cast<std::size_t>(tile) + (choices.left.contains(tile) ? 0 : 1);
    }

    // Whether the sides include the choices of a refuted node.
    bool refutedBefore(const Sides& sides) const {
        if (everythingRefuted_) {
            return true;
        }
        if (refuted_.empty()) {
            return false;
        }
        Choices now;
        twoSided_.forEach([&](int t) {
            const Side side = sides[static_cast<std::size_t>(t)];
            if (side == Side::left) {
                now.left.insert(t);
            } else if (side == Side::right) {
                now.right.insert(t);
            }
        });
        const auto includesAnyFiledUnder = [&](std::size_t file) {
            for (const std::uint16_t entry : filed_[file]) {
                const Choices& refuted = refuted_[entry];
                if ((refuted.group == kWholeTree || refuted.group == group_) &&
                    refuted.left.isSubsetOf(now.left) && refuted.right.isSubsetOf(now.right)) {
                    return true;
                }
            }
            return false;
        };
        bool found = false;
        now.left.forEach([&](int t) {
            found = found || includesAnyFiledUnder(2 * static_cast<std::size_t>(t));
        });
        now.right.forEach([&](int t) {
            found = found || includesAnyFiledUnder(2 * static_cast<std::size_t>(t) + 1);
        });
        return found;
    }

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
    int playByLabels(const LabelOfTile& labels, const Sides& sides) {
        ClearingState play = start_;
        found_.truncate(0);
        // The free tiles by their labels, so that the two highest are the set's last members;
        // tiles only ever become free, so each step adds those it freed.
        std::array<std::uint8_t, kMaxSolverTiles> tileOfLabel{};
        tiles_.forEach([&](int t) {
            tileOfLabel[labels[static_cast<std::size_t>(t)]] = static_cast<std::uint8_t>(t);
        });
        TileSet seenFree = play.freeTiles();
        TileSet freeLabels;
        seenFree.forEach([&](int t) { freeLabels.insert(labels[static_cast<std::size_t>(t)]); });
        TileSet labelsInPlay;
        tiles_.forEach([&](int t) { labelsInPlay.insert(labels[static_cast<std::size_t>(t)]); });
        int blocked = -1;
        int heldBy = 0; // the labels between the blocked tile and the one taken in its stead
        while (play.remainingCount() > 0) {
            const int first = freeLabels.last();
            freeLabels.erase(first);
            const int second = freeLabels.empty() ? -1 : freeLabels.last();
            const int held = finding_ ? heldUpBy(labelsInPlay, freeLabels, first, second,
                                                 tileOfLabel, play, sides)
                                      : -1;
            if (held >= 0 && labels[static_cast<std::size_t>(held)] - second > heldBy) {
                blocked = held;
                heldBy = labels[static_cast<std::size_t>(held)] - second;
            }
            if (second < 0) {
                return blocked;
            }
            freeLabels.erase(second);
            labelsInPlay.erase(first);
            labelsInPlay.erase(second);
            const int taken[2] = {tileOfLabel[static_cast<std::size_t>(first)],
                                  tileOfLabel[static_cast<std::size_t>(second)]};
            play.remove(taken[0]);
            play.remove(taken[1]);
            found_.push(taken[0], taken[1]);
            const TileSet freed = without(play.freeTiles(), seenFree);
            seenFree |= freed;
            freed.forEach([&](int t) { freeLabels.insert(labels[static_cast<std::size_t>(t)]); });
        }
        return kPlayCleared;
    }

    // The open tile, of those in play above the label of the second tile taken (or all when
    // there is none) and not free, that nothing above holds, or -1.
    int heldUpBy(const TileSet& labelsInPlay, const TileSet& freeLabels, int first, int second,
                 const std::array<std::uint8_t, kMaxSolverTiles>& tileOfLabel,
                 const ClearingState& play, const Sides& sides) const {
        TileSet notFree = without(labelsInPlay, freeLabels).above(second);
        notFree.erase(first);
        int held = -1;
        notFree.forEachDescending([&](int label) {
            const int t = tileOfLabel[static_cast<std::size_t>(label)];
            const auto ti = static_cast<std::size_t>(t);
            if (held < 0 && sides[ti] == Side::open && twoSided_.contains(t) &&
                (above_[ti] & play.remaining()).empty()) {
                held = t;
            }
        });
        return held;
    }

    // The steps by which the side's tiles miss going before the given step, summed.
    static int lateness(const TileSet& side, const StepOfTile& steps, int step) {
        int late = 0;
        side.forEach(
            [&](int t) { late += std::max(0, steps[static_cast<std::size_t>(t)] - step + 1); });
        return late;
    }

    // Among the open tiles none of whose sides has gone before them, the one the run's
    // branching picks (ties to the latest step), or -1 when there is none: refuting, the one
    // whose farther side is late by the most steps; for the branching on the play, whose own
    // pick is taken when the play has one, the one whose nearer side is.
    int wrongedToBranchOn(const Sides& sides, const StepOfTile& steps) const {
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
            const int miss =
                finding_ ? std::min(lateLeft, lateRight) : std::max(lateLeft, lateRight);
            if (wronged < 0 || miss > wrongedMiss ||
                (miss == wrongedMiss && step > steps[static_cast<std::size_t>(wronged)])) {
                wronged = t;
                wrongedMiss = miss;
            }
        });
        return wronged;
    }

    // The order the sides give, closed and as its cover, with what follows from it: an open
    // tile whose one side would close a cycle gets the other, and an open tile waits for
    // whatever it must wait for under either side. False when the order has a cycle or an
    // open tile can take neither side: then no clearing agrees with the sides.
    bool closeOrder(Sides& sides, Precedence& direct, Precedence& before, Precedence& cover) const {
        tiles_.forEach([&](int t) {
            const auto ti = static_cast<std::size_t>(t);
            direct[ti] = above_[ti];
            if (sides[ti] == Side::left) {
                direct[ti] |= left_[ti];
            } else if (sides[ti] == Side::right) {
                direct[ti] |= right_[ti];
            }
        });
        if (group_ != kWholeTree) {
            split_->partnerSets[static_cast<std::size_t>(group_)].forEach(
                [&](int p) { direct[static_cast<std::size_t>(p)] |= split_->partnersFollow; });
        }
        for (;;) {
            if (!close(direct, before, cover)) {
                return false;
            }
            bool changed = false;
            bool contradiction = false;
            twoSided_.forEach([&](int t) {
                const auto ti = static_cast<std::size_t>(t);
                if (contradiction || sides[ti] != Side::open) {
                    return;
                }
                const TileSet afterLeft = withPredecessors(left_[ti], before);
                const TileSet afterRight = withPredecessors(right_[ti], before);
                const bool leftPossible = !afterLeft.contains(t);
                const bool rightPossible = !afterRight.contains(t);
                if (!leftPossible && !rightPossible) {
                    contradiction = true;
                } else if (!leftPossible || !rightPossible) {
                    sides[ti] = leftPossible ? Side::left : Side::right;
                    direct[ti] |= leftPossible ? left_[ti] : right_[ti];
                    changed = true;
                } else {
                    const TileSet common = afterLeft & afterRight;
                    if (!common.isSubsetOf(before[ti])) {
                        direct[ti] |= common;
                        changed = true;
                    }
                }
            });
            if (contradiction) {
                return false;
            }
            if (!changed) {
                return true;
            }
        }
    }

    static TileSet withPredecessors(const TileSet& set, const Precedence& before) {
        TileSet all = set;
        set.forEach([&](int t) { all |= before[static_cast<std::size_t>(t)]; });
        return all;
    }

    // before := the transitive closure of direct, cover := its cover; false on a cycle.
    bool close(const Precedence& direct, Precedence& before, Precedence& cover) const {
        std::array<std::uint8_t, kMaxSolverTiles> mark{}; // 0 unseen, 1 on the path, 2 done
        bool acyclic = true;
        tiles_.forEach([&](int t) {
            if (acyclic && mark[static_cast<std::size_t>(t)] == 0) {
                acyclic = visit(t, direct, before, cover, mark);
            }
        });
        return acyclic;
    }

    // A direct predecessor is immediate unless it precedes another one: whatever precedes a
    // tile precedes it through one of its direct predecessors.
    static bool visit(int t, const Precedence& direct, Precedence& before, Precedence& cover,
                      std::array<std::uint8_t, kMaxSolverTiles>& mark) {
        const auto ti = static_cast<std::size_t>(t);
        mark[ti] = 1;
        TileSet implied;
        bool acyclic = true;
        direct[ti].forEach([&](int p) {
            const auto pi = static_cast<std::size_t>(p);
            if (!acyclic) {
                return;
            }
            if (mark[pi] == 1) {
                acyclic = false;
                return;
            }
            if (mark[pi] == 0 && !visit(p, direct, before, cover, mark)) {
                acyclic = false;
                return;
            }
            implied |= before[pi];
        });
        before[ti] = direct[ti] | implied;
        cover[ti] = without(direct[ti], implied);
        mark[ti] = 2;
        return acyclic;
    }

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
