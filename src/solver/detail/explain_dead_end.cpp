#include "solver/detail/explain_dead_end.h"

#include "solver/detail/clearing_state.h"

#include <unordered_set>

namespace tilvard::solver::explain {
namespace {

struct TileSetHash {
    std::size_t operator()(const TileSet& set) const {
        std::uint64_t hash = 0x9E3779B97F4A7C15ull;
        for (const std::uint64_t word : set.words()) {
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        return static_cast<std::size_t>(hash);
    }
};

class DeadEndSearch {
public:
    DeadEndSearch(const SolverLayout& layout, std::stop_token stop, std::uint64_t budget)
        : state_(layout), stop_(std::move(stop)), budget_(budget) {}

    std::optional<DeadEnd> run() {
        visit();
        if (stopped_) {
            return std::nullopt;
        }
        if (!found_) {
            plunge();
        }
        best_.exhaustive = !budgetSpent_ || best_.remaining.size() <= kLeastDeadEnd;
        return best_;
    }

private:
    // A layout that cannot be cleared has an even number of tiles, and so has every position
    // of it: no dead end leaves fewer than two.
    static constexpr int kLeastDeadEnd = 2;
    static constexpr std::uint64_t kStopPollInterval = 256;

    bool finished() const {
        return stopped_ || budgetSpent_ || (found_ && best_.remaining.size() <= kLeastDeadEnd);
    }

    // Takes off the first free pair until none is left: a dead end, when the budget ran out
    // before the search met one.
    void plunge() {
        while (state_.freeTiles().hasTwoOrMore()) {
            const int a = state_.freeTiles().first();
            TileSet others = state_.freeTiles();
            others.erase(a);
            const int b = others.first();
            state_.remove(a);
            state_.remove(b);
            path_.emplace_back(a, b);
        }
        found_ = true;
        best_.remaining = state_.remaining();
        best_.removals = path_;
    }

    void visit() {
        if (!seen_.insert(state_.remaining()).second) {
            return;
        }
        if (seen_.size() % kStopPollInterval == 0 && stop_.stop_requested()) {
            stopped_ = true;
            return;
        }
        if (seen_.size() > budget_) {
            budgetSpent_ = true;
            return;
        }
        const TileSet free = state_.freeTiles();
        if (!free.hasTwoOrMore()) {
            if (!found_ || state_.remainingCount() < best_.remaining.size()) {
                found_ = true;
                best_.remaining = state_.remaining();
                best_.removals = path_;
            }
            return;
        }
        // Loose tiles are interchangeable (see ClearingState::isLoose): which of them goes makes
        // no difference to what can follow, so only the first two of them are tried, the
        // second only with the first.
        const TileSet loose = state_.looseTiles();
        std::vector<int> tiles;
        without(free, loose).forEach([&](int tile) { tiles.push_back(tile); });
        const std::size_t firstLoose = tiles.size();
        if (!loose.empty()) {
            tiles.push_back(loose.first());
            if (loose.hasTwoOrMore()) {
                TileSet rest = loose;
                rest.erase(loose.first());
                tiles.push_back(rest.first());
            }
        }
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            for (std::size_t j = i + 1; j < tiles.size(); ++j) {
                if (j > firstLoose && i != firstLoose) {
                    continue;
                }
                state_.remove(tiles[i]);
                state_.remove(tiles[j]);
                path_.emplace_back(tiles[i], tiles[j]);
                visit();
                path_.pop_back();
                state_.restore(tiles[j]);
                state_.restore(tiles[i]);
                if (finished()) {
                    return;
                }
            }
        }
    }

    ClearingState state_;
    std::stop_token stop_;
    std::uint64_t budget_;
    std::unordered_set<TileSet, TileSetHash> seen_;
    std::vector<std::pair<int, int>> path_;
    DeadEnd best_;
    bool found_ = false;
    bool stopped_ = false;
    bool budgetSpent_ = false;
};

} // namespace

std::optional<DeadEnd> furthestDeadEnd(const SolverLayout& layout, std::stop_token stop,
                                       std::uint64_t positionBudget) {
    return DeadEndSearch(layout, std::move(stop), positionBudget).run();
}

} // namespace tilvard::solver::explain
