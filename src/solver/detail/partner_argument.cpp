#include "solver/detail/partner_argument.h"

#include "solver/detail/partner_rules.h"
#include "solver/tuning.h"

#include <algorithm>
#include <cstdint>

namespace tilvard::solver::explain {
namespace {

constexpr std::uint64_t kSubsetBudget = tuning::kShortageSubsetBudget;

// The longest chain that starts with first: tiles each of which must precede the next.
std::vector<int> longestChainFrom(int first, const SolverLayout& layout,
                                  const std::vector<TileSet>& mustPrecede) {
    // The tiles that must come after first, earliest first: a tile's predecessors include all
    // of its predecessors' predecessors, so fewer predecessors means earlier.
    std::vector<int> later;
    for (int tile = 0; tile < layout.size(); ++tile) {
        if (mustPrecede[static_cast<std::size_t>(tile)].contains(first)) {
            later.push_back(tile);
        }
    }
    const auto predecessors = [&](int tile) {
        return mustPrecede[static_cast<std::size_t>(tile)].size();
    };
    std::ranges::stable_sort(later, {}, predecessors);
    // length[i]: the longest chain from first that ends at later[i]; from[i]: its previous tile.
    std::vector<int> length(later.size(), 2);
    std::vector<int> from(later.size(), -1);
    std::size_t best = later.size();
    for (std::size_t i = 0; i < later.size(); ++i) {
        const TileSet& earlier = mustPrecede[static_cast<std::size_t>(later[i])];
        for (std::size_t j = 0; j < i; ++j) {
            if (earlier.contains(later[j]) && length[j] + 1 > length[i]) {
                length[i] = length[j] + 1;
                from[i] = static_cast<int>(j);
            }
        }
        if (best == later.size() || length[i] > length[best]) {
            best = i;
        }
    }
    std::vector<int> chain;
    for (auto i = static_cast<int>(best); best != later.size() && i >= 0;
         i = from[static_cast<std::size_t>(i)]) {
        chain.push_back(later[static_cast<std::size_t>(i)]);
    }
    chain.push_back(first);
    std::ranges::reverse(chain);
    return chain;
}

// How many of the tiles stay together while before goes when each is added to fixed in turn
// if it still can be, up to needed.
int greedilyKept(const SolverLayout& layout, const TileSet& before, const TileSet& fixed,
                 const std::vector<int>& tiles, int needed) {
    TileSet kept = fixed;
    int size = 0;
    for (const int tile : tiles) {
        TileSet with = kept;
        with.insert(tile);
        if (canRemoveKeeping(layout, before, with)) {
            kept = with;
            if (++size >= needed) {
                break;
            }
        }
    }
    return size;
}

// The most candidates that can stay together while before goes, if it is fewer than needed;
// needed when that many can stay; -1 when the budget ran out first. Staying together is
// closed under subsets, so a depth-first search over growing sets covers every choice.
class KeepableCount {
public:
    KeepableCount(const SolverLayout& layout, const TileSet& before, const TileSet& fixed,
                  const std::vector<int>& candidates, int needed, std::stop_token stop)
        : layout_(layout), before_(before), fixed_(fixed), candidates_(candidates), needed_(needed),
          stop_(std::move(stop)) {}

    int count() {
        // The greedy choice settles most cases.
        best_ = greedilyKept(layout_, before_, fixed_, candidates_, needed_);
        if (best_ >= needed_) {
            return needed_;
        }
        extend(fixed_, 0, 0);
        return exhausted_ ? -1 : best_;
    }

private:
    void extend(const TileSet& kept, std::size_t next, int size) {
        best_ = std::max(best_, size);
        const auto left = static_cast<int>(candidates_.size() - next);
        if (exhausted_ || best_ >= needed_ || size + left <= best_) {
            return;
        }
        if (++tried_ > kSubsetBudget || stop_.stop_requested()) {
            exhausted_ = true;
            return;
        }
        for (std::size_t i = next; i < candidates_.size(); ++i) {
            TileSet with = kept;
            with.insert(candidates_[i]);
            if (canRemoveKeeping(layout_, before_, with)) {
                extend(with, i + 1, size + 1);
            }
            if (exhausted_ || best_ >= needed_) {
                return;
            }
        }
    }

    const SolverLayout& layout_;
    const TileSet& before_;
    const TileSet& fixed_;
    const std::vector<int>& candidates_;
    const int needed_;
    std::stop_token stop_;
    std::uint64_t tried_ = 0;
    int best_ = 0;
    bool exhausted_ = false;
};

} // namespace

std::optional<PartnerShortage> findPartnerShortage(const SolverLayout& layout,
                                                   const std::vector<TileSet>& mustPrecede,
                                                   std::stop_token stop) {
    // The chains that start highest first: a stack is then named whole, from its top.
    std::vector<int> firsts;
    for (int tile = 0; tile < layout.size(); ++tile) {
        firsts.push_back(tile);
    }
    std::ranges::stable_sort(
        firsts, {}, [&](int tile) { return mustPrecede[static_cast<std::size_t>(tile)].size(); });
    for (const int first : firsts) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        std::vector<int> chain = longestChainFrom(first, layout, mustPrecede);
        // One tile alone needs one partner; whether it has one is a simpler question.
        if (chain.size() < 2) {
            continue;
        }
        const TileSet& before = mustPrecede[static_cast<std::size_t>(first)];
        TileSet fixed;
        fixed.insert(first);
        TileSet excluded = before;
        for (const int tile : chain) {
            excluded.insert(tile);
        }
        std::vector<int> outside;
        without(layout.allTiles(), excluded).forEach([&](int tile) { outside.push_back(tile); });
        const auto needed = static_cast<int>(chain.size());
        // Enough tiles that stay together, whoever the candidates are: no shortage here. This
        // settles most chains at the cost of a few greedy removals.
        if (greedilyKept(layout, before, fixed, outside, needed) >= needed) {
            continue;
        }
        std::vector<int> candidates;
        for (const int tile : outside) {
            TileSet keep = fixed;
            keep.insert(tile);
            if (canRemoveKeeping(layout, before, keep)) {
                candidates.push_back(tile);
            }
        }
        const int keepable = KeepableCount(layout, before, fixed, candidates, needed, stop).count();
        if (keepable < 0 || keepable >= needed) {
            continue;
        }
        return PartnerShortage{std::move(chain), before, std::move(candidates), keepable};
    }
    return std::nullopt;
}

} // namespace tilvard::solver::explain
