#include "solver/detail/exact_search.h"

#include "solver/detail/clearable_ends.h"
#include "solver/detail/failed_positions.h"
#include "solver/detail/reserve_clearing.h"
#include "solver/detail/side_choice_search.h"
#include "solver/detail/tile_preference.h"
#include "solver/tuning.h"

#include <algorithm>
#include <array>
#include <memory>

namespace tilvard::solver {
namespace {

class ExactSearch {
public:
    ExactSearch(ClearingState& state, ClearingPlan& plan, SearchControl& control,
                const SearchOptions& options)
        : state_(state), plan_(plan), control_(control), statistics_(control.statistics()),
          options_(options), bounds_(std::make_unique<ClearingBounds>()),
          preference_(control.generator()) {}

    // The search from the start settles most positions quickly (a clearing, or bounds that
    // refute the start); the search over sides (see SideChoiceSearch) decides at once most
    // layouts with a large independent part, and the sets built backwards from the empty
    // position decide those that fail only in their last steps. None knows in advance which
    // kind it faces, so they take turns with budgets that grow fourfold: the search from the
    // start gives up after the turn's budget, the search over sides goes on with kSideShare
    // times as much (the stronger of the two on the layouts that get this far), and the sets
    // are built up to kEndShare times as many, and so on until one decides. The search from the
    // start and the one over sides are complete, so the turns end; the sets stop growing at their
    // limit. The total stays within a constant factor of the quickest. The failures recorded
    // by a search that gave up are true of their positions, and the search over sides goes on
    // with its restarts and what they refuted, so later turns lose nothing.
    bool run() {
        std::uint64_t budget = options_.firstTryWork;
        bool endsFinal = options_.maxEndSets == 0;
        for (;;) {
            abandoned_ = false;
            limit_ = statistics_.work() + budget;
            if (clearFrom(1, 0)) {
                return true;
            }
            if (!abandoned_ || control_.stopped()) {
                return false;
            }
            if (options_.sideSearch) {
                if (!sides_) {
                    sides_ = std::make_unique<SideChoiceSearch>(state_, control_);
                }
                const SideSearchOutcome sides = sides_->advance(state_, plan_, kSideShare * budget);
                if (sides != SideSearchOutcome::undecided || control_.stopped()) {
                    return sides == SideSearchOutcome::cleared;
                }
            }
            if (!endsFinal) {
                const std::size_t sets =
                    std::min<std::uint64_t>(options_.maxEndSets, kEndShare * budget);
                ends_.build(state_, sets, control_);
                if (control_.stopped()) {
                    return false;
                }
                if (ends_.decided()) {
                    if (ends_.clearable()) {
                        ends_.clear(state_, plan_, control_.generator());
                    }
                    return ends_.clearable();
                }
                endsFinal = sets == options_.maxEndSets;
            }
            budget = std::max<std::uint64_t>(4 * budget, kLeastBudget);
        }
    }

    // The depth grows by one per pair taken off, so it never exceeds tiles / 2 + 1. The level's
    // sleep set is sleep_[sleepBase, end): pairs that need not be tried here (see below).
    bool clearFrom(int depth, std::size_t sleepBase) {
        if (control_.shouldStop()) {
            return false;
        }
        if (statistics_.work() > limit_) {
            abandoned_ = true;
            return false;
        }
        const std::uint64_t workBefore = statistics_.work();
        ++statistics_.positions;
        statistics_.deepestLevel = std::max(statistics_.deepestLevel, depth);
        const TileSet loose = state_.looseTiles();
        const TileSet rest = without(state_.remaining(), loose);
        if (rest.empty()) {
            pairLooseTiles(state_, loose, plan_, control_.generator());
            return true;
        }
        // With an even count, a position is dead exactly when one tile is free.
        if (!state_.freeTiles().hasTwoOrMore()) {
            if (ProofNotes* notes = control_.notes()) {
                notes->noteDeadEnd(state_.remaining(), state_.remainingCount());
            }
            return false;
        }
        if (reserveSuffices(state_, loose)) {
            clearWithReserve(state_, loose, plan_, control_.generator());
            return true;
        }
        if (ends_.decides(state_.remainingCount())) {
            if (!ends_.canClear(state_.remaining(), state_.remainingCount())) {
                return false;
            }
            ends_.clear(state_, plan_, control_.generator());
            return true;
        }
        // Loose tiles are interchangeable, so the position is known by the rest and their
        // number.
        const PositionKey key{rest, loose.size()};
        if (failed_.contains(key)) {
            ++statistics_.positionsPruned;
            return false;
        }
        const std::size_t base = moves_.size();
        // The start position is always bounded: its bounds may settle the search at once.
        if (depth > 1 && rest.size() < options_.boundedFrom) {
            collectAllMoves(loose);
        } else {
            ClearingBounds& bounds = *bounds_;
            if (!deriveBounds(state_, bounds, options_.probing, statistics_)) {
                failed_.insert(key, statistics_.work() - workBefore);
                return false;
            }
            collectMoves(loose, bounds);
        }
        // Sleep sets: two disjoint pairs that are both free can be taken in either order, to
        // the same position, since freeness only grows as tiles go. Once the pair b has failed
        // here, a later pair a that is disjoint from it need not try b in its subtree: the
        // position after a and b is a descendant of the position after b, which cannot be
        // cleared, so it cannot either. The same holds for b from this level's own sleep set,
        // whose position after b descends from a failed one above. Every failure recorded is
        // thus still true of the position, so the failed-position table stays sound.
        const std::size_t sleepEnd = sleep_.size();
        for (std::size_t m = base; m < moves_.size(); ++m) {
            const TilePair move = moves_[m];
            if (inSleepSet(move, sleepBase, sleepEnd)) {
                continue;
            }
            const std::size_t childSleep = sleep_.size();
            for (std::size_t k = sleepBase; k < sleepEnd; ++k) {
                const TilePair asleep = sleep_[k];
                if (disjoint(asleep, move)) {
                    sleep_.push_back(asleep);
                }
            }
            for (std::size_t k = base; k < m; ++k) {
                const TilePair tried = moves_[k];
                if (disjoint(tried, move)) {
                    sleep_.push_back(tried);
                }
            }
            state_.remove(move.first);
            state_.remove(move.second);
            plan_.push(move.first, move.second);
            const bool cleared = clearFrom(depth + 1, childSleep);
            sleep_.resize(childSleep);
            if (cleared) {
                moves_.resize(base);
                return true;
            }
            plan_.pop();
            state_.restore(move.second);
            state_.restore(move.first);
            if (control_.stopped() || abandoned_) {
                // Unwinding: the position is not proved impossible.
                moves_.resize(base);
                return false;
            }
        }
        moves_.resize(base);
        failed_.insert(key, statistics_.work() - workBefore);
        return false;
    }

    static bool disjoint(const TilePair& a, const TilePair& b) {
        return a.first != b.first && a.first != b.second && a.second != b.first &&
               a.second != b.second;
    }
    bool inSleepSet(const TilePair& move, std::size_t from, std::size_t to) const {
        for (std::size_t k = from; k < to; ++k) {
            const TilePair asleep = sleep_[k];
            if ((asleep.first == move.first && asleep.second == move.second) ||
                (asleep.first == move.second && asleep.second == move.first)) {
                return true;
            }
        }
        return false;
    }

    // The pairs worth trying at this position, best first. Only pairs that the bounds allow
    // can start a clearing: both tiles may go at step 1, each is a possible partner of the
    // other, and every tile due at step 1 is in the pair. Pairs of two loose tiles are never
    // needed (they change nothing, so they can wait for the end). Loose tiles are
    // interchangeable, so one of them stands for all when it partners another tile; the
    // bounds may have singled out a particular loose tile, which stands for any of them.
    void collectMoves(const TileSet& loose, const ClearingBounds& bounds) {
        TileSet due;
        bool looseDue = false;
        state_.remaining().forEach([&](int tile) {
            if (bounds.latest[static_cast<std::size_t>(tile)] <= 1) {
                if (loose.contains(tile)) {
                    looseDue = true;
                } else {
                    due.insert(tile);
                }
            }
        });
        TileSet candidates;
        without(state_.freeTiles(), loose).forEach([&](int tile) {
            if (bounds.earliest[static_cast<std::size_t>(tile)] <= 1) {
                candidates.insert(tile);
            }
        });
        preference_.rankByBounds(candidates, bounds);
        const RankedTiles ranking(candidates, preference_);
        const auto covers = [&](int first, int second) {
            TileSet pair;
            pair.insert(first);
            pair.insert(second);
            return due.isSubsetOf(pair);
        };
        if (!looseDue) {
            for (int i = 0; i < ranking.size(); ++i) {
                for (int j = i + 1; j < ranking.size(); ++j) {
                    const int first = ranking[i];
                    const int second = ranking[j];
                    if (bounds.partners[static_cast<std::size_t>(first)].contains(second) &&
                        covers(first, second)) {
                        moves_.push_back(
                            {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)});
                    }
                }
            }
        }
        if (!loose.empty()) {
            const int spare = loose.first();
            for (int i = 0; i < ranking.size(); ++i) {
                const int first = ranking[i];
                if (!(bounds.partners[static_cast<std::size_t>(first)] & loose).empty() &&
                    covers(first, first)) {
                    moves_.push_back(
                        {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(spare)});
                }
            }
        }
    }

    // Every pair of free tiles that are not loose, and each of them with one loose tile, from
    // a tile drawn at random onwards.
    void collectAllMoves(const TileSet& loose) {
        std::array<std::uint8_t, kMaxSolverTiles> tiles{};
        int count = 0;
        without(state_.freeTiles(), loose).forEach([&](int tile) {
            tiles[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(tile);
        });
        if (count == 0) {
            return;
        }
        const int start =
            static_cast<int>(control_.generator().below(static_cast<std::uint32_t>(count)));
        std::rotate(tiles.begin(), tiles.begin() + start, tiles.begin() + count);
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                moves_.push_back(
                    {tiles[static_cast<std::size_t>(i)], tiles[static_cast<std::size_t>(j)]});
            }
        }
        if (!loose.empty()) {
            const auto spare = static_cast<std::uint8_t>(loose.first());
            for (int i = 0; i < count; ++i) {
                moves_.push_back({tiles[static_cast<std::size_t>(i)], spare});
            }
        }
    }

    ClearingState& state_;
    ClearingPlan& plan_;
    SearchControl& control_;
    SearchStatistics& statistics_;
    SearchOptions options_;
    FailedPositions failed_;
    // One scratch record for all levels: a level reads it only until its moves are listed.
    std::unique_ptr<ClearingBounds> bounds_;
    std::vector<TilePair> moves_; // the move lists of all active levels, innermost last
    std::vector<TilePair> sleep_; // the sleep sets of all active levels, innermost last
    ClearableEnds ends_;
    std::unique_ptr<SideChoiceSearch> sides_; // made at its first turn
    static constexpr std::uint64_t kUnlimited = ~std::uint64_t{0};
    // The budget of a turn after one of none (a first try of 0 builds the sets at once).
    static constexpr std::uint64_t kLeastBudget = tuning::kLeastTurnWork;
    // The work of the search over sides and the sets built in a turn, in units of the turn's
    // budget. The search over sides is the stronger of the two complete searches on the
    // layouts that reach them, so it gets the larger share; the sets decide few of those
    // layouts now (measurements in tuning.h).
    static constexpr std::uint64_t kSideShare = tuning::kSideShare;
    static constexpr std::uint64_t kEndShare = tuning::kEndShare;
    std::uint64_t limit_ = kUnlimited; // the work after which the first try gives up
    bool abandoned_ = false;           // the first try gave up; unwinding
    TilePreference preference_;
};

} // namespace

bool exactClear(ClearingState& state, ClearingPlan& plan, SearchControl& control,
                const SearchOptions& options) {
    return ExactSearch(state, plan, control, options).run();
}

} // namespace tilvard::solver
