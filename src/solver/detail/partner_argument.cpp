#include "solver/detail/partner_argument.h"

#include "solver/detail/partner_rules.h"
#include "solver/tuning.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tilvard::solver::explain {
namespace {

constexpr std::uint64_t kSubsetBudget = tuning::kShortageSubsetBudget;

// The longest chain that starts with first: tiles each of which must precede the next, into
// chain. byCount holds every tile, those with fewer predecessors first, of equal counts in index
// order.
class LongestChains {
public:
    LongestChains(const std::vector<int>& byCount, const std::vector<TileSet>& mustPrecede)
        : byCount_(byCount), mustPrecede_(mustPrecede) {}

    void from(int first, std::vector<int>& chain) {
        // The tiles that must come after first, earliest first: a tile's predecessors include
        // all of its predecessors' predecessors, so fewer predecessors means earlier.
        later_.clear();
        for (const int tile : byCount_) {
            if (mustPrecede_[static_cast<std::size_t>(tile)].contains(first)) {
                later_.push_back(tile);
            }
        }
        // length[i]: the longest chain from first that ends at later[i]; from[i]: its previous
        // tile.
        length_.assign(later_.size(), 2);
        from_.assign(later_.size(), -1);
        std::size_t best = later_.size();
        for (std::size_t i = 0; i < later_.size(); ++i) {
            const TileSet& earlier = mustPrecede_[static_cast<std::size_t>(later_[i])];
            for (std::size_t j = 0; j < i; ++j) {
                if (length_[j] + 1 > length_[i] && earlier.contains(later_[j])) {
                    length_[i] = length_[j] + 1;
                    from_[i] = static_cast<int>(j);
                }
            }
            if (best == later_.size() || length_[i] > length_[best]) {
                best = i;
            }
        }
        chain.clear();
        for (auto i = static_cast<int>(best); best != later_.size() && i >= 0;
             i = from_[static_cast<std::size_t>(i)]) {
            chain.push_back(later_[static_cast<std::size_t>(i)]);
        }
        chain.push_back(first);
        std::ranges::reverse(chain);
    }

private:
    const std::vector<int>& byCount_;
    const std::vector<TileSet>& mustPrecede_;
    std::vector<int> later_;
    std::vector<int> length_;
    std::vector<int> from_;
};

// How many of the tiles stay together while before goes when each is added to fixed in turn
// if it still can be, up to needed. fixedWitness is the witness for fixed.
int greedilyKept(const KeepingWitnesses& witnesses, const TileSet& fixed,
                 const std::optional<TileSet>& fixedWitness, const std::vector<int>& tiles,
                 int needed) {
    if (!fixedWitness) {
        return 0; // nothing more can stay when not even fixed can
    }
    TileSet kept = fixed;
    TileSet witness = *fixedWitness;
    int size = 0;
    for (const int tile : tiles) {
        if (const std::optional<TileSet> with = witnesses.withOneMore(kept, witness, tile)) {
            kept.insert(tile);
            witness = *with;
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
    KeepableCount(const KeepingWitnesses& witnesses, const TileSet& fixed,
                  const std::optional<TileSet>& fixedWitness, const std::vector<int>& candidates,
                  int needed, std::stop_token stop)
        : witnesses_(witnesses), fixed_(fixed), fixedWitness_(fixedWitness),
          candidates_(candidates), needed_(needed), stop_(std::move(stop)) {}

    int count() {
        // The greedy choice settles most cases.
        best_ = greedilyKept(witnesses_, fixed_, fixedWitness_, candidates_, needed_);
        if (best_ >= needed_) {
            return needed_;
        }
        // When not even fixed can stay, there are no candidates and nothing to extend.
        if (fixedWitness_) {
            extend(fixed_, *fixedWitness_, 0, 0);
        }
        return exhausted_ ? -1 : best_;
    }

private:
    bool pruned(std::size_t next, int size) {
        best_ = std::max(best_, size);
        const auto left = static_cast<int>(candidates_.size() - next);
        if (exhausted_ || best_ >= needed_ || size + left <= best_) {
            return true;
        }
        if (++tried_ > kSubsetBudget || stop_.stop_requested()) {
            exhausted_ = true;
            return true;
        }
        return false;
    }

    void extend(const TileSet& kept, const TileSet& witness, std::size_t next, int size) {
        if (pruned(next, size)) {
            return;
        }
        for (std::size_t i = next; i < candidates_.size(); ++i) {
            if (const std::optional<TileSet> with =
                    witnesses_.withOneMore(kept, witness, candidates_[i])) {
                TileSet more = kept;
                more.insert(candidates_[i]);
                extend(more, *with, i + 1, size + 1);
            }
            if (exhausted_ || best_ >= needed_) {
                return;
            }
        }
    }

    const KeepingWitnesses& witnesses_;
    const TileSet& fixed_;
    const std::optional<TileSet>& fixedWitness_;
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
    return findPartnerShortage(layout, mustPrecede, removalRounds(layout), std::move(stop));
}

std::optional<PartnerShortage> findPartnerShortage(const SolverLayout& layout,
                                                   const std::vector<TileSet>& mustPrecede,
                                                   const RemovalRounds& fromStart,
                                                   std::stop_token stop) {
    // The chains that start highest first: a stack is then named whole, from its top.
    std::vector<std::pair<int, int>> byCount; // (predecessors, tile): ties in index order
    for (int tile = 0; tile < layout.size(); ++tile) {
        byCount.emplace_back(mustPrecede[static_cast<std::size_t>(tile)].size(), tile);
    }
    std::ranges::sort(byCount);
    std::vector<int> firsts;
    for (const auto& [count, tile] : byCount) {
        firsts.push_back(tile);
    }
    // The tiles that some tile must follow: only they start chains of two tiles or more.
    TileSet followed;
    for (const TileSet& predecessors : mustPrecede) {
        followed |= predecessors;
    }
    LongestChains chains(firsts, mustPrecede);
    std::vector<int> chain;
    std::vector<int> outside;
    for (const int first : firsts) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        // One tile alone needs one partner; whether it has one is a simpler question.
        if (!followed.contains(first)) {
            continue;
        }
        chains.from(first, chain);
        const TileSet& before = mustPrecede[static_cast<std::size_t>(first)];
        TileSet excluded = before;
        for (const int tile : chain) {
            excluded.insert(tile);
        }
        const TileSet others = without(layout.allTiles(), excluded);
        const auto needed = static_cast<int>(chain.size());
        // Nothing to go before the chain: any tiles can stay, so a shortage needs fewer others
        // than the chain's tiles.
        if (before.empty() && others.size() >= needed) {
            continue;
        }
        TileSet fixed;
        fixed.insert(first);
        outside.clear();
        others.forEach([&](int tile) { outside.push_back(tile); });
        const KeepingWitnesses witnesses(layout, before, fromStart);
        const std::optional<TileSet> fixedWitness = witnesses.of(fixed);
        // Enough tiles that stay together, whoever the candidates are: no shortage here. This
        // settles most chains at the cost of a few greedy removals.
        if (greedilyKept(witnesses, fixed, fixedWitness, outside, needed) >= needed) {
            continue;
        }
        std::vector<int> candidates;
        if (fixedWitness) {
            for (const int tile : outside) {
                if (witnesses.withOneMore(fixed, *fixedWitness, tile)) {
                    candidates.push_back(tile);
                }
            }
        }
        const int keepable =
            KeepableCount(witnesses, fixed, fixedWitness, candidates, needed, stop).count();
        if (keepable < 0 || keepable >= needed) {
            continue;
        }
        return PartnerShortage{chain, before, std::move(candidates), keepable};
    }
    return std::nullopt;
}

} // namespace tilvard::solver::explain
