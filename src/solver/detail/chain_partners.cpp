#include "solver/detail/chain_partners.h"

#include "solver/detail/choices.h"
#include "solver/detail/partner_rules.h"
#include "solver/tuning.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tilvard::solver {
namespace {

constexpr std::uint64_t kMaxChoices = tuning::kMaxPartnerChoices;
constexpr int kMaxCandidates = tuning::kMaxPartnerCandidates;

// A bipartite matching of the chain into the allowed candidates, by augmenting paths.
class ChainMatching {
public:
    ChainMatching(const std::array<TileSet, kMaxSolverTiles>& pools, const TileSet& chain)
        : pools_(pools) {
        chain.forEach([&](int k) { chain_[static_cast<std::size_t>(size_++)] = k; });
    }

    // Whether every chain tile gets a distinct partner of its pool inside `allowed`.
    bool coversChain(const TileSet& allowed) {
        matchOf_.fill(-1);
        for (int i = 0; i < size_; ++i) {
            visited_ = TileSet{};
            if (!augment(chain_[static_cast<std::size_t>(i)], allowed)) {
                return false;
            }
        }
        return true;
    }

private:
    bool augment(int k, const TileSet& allowed) {
        bool found = false;
        (pools_[static_cast<std::size_t>(k)] & allowed).forEach([&](int p) {
            if (found || visited_.contains(p)) {
                return;
            }
            visited_.insert(p);
            const int holder = matchOf_[static_cast<std::size_t>(p)];
            if (holder < 0 || augment(holder, allowed)) {
                matchOf_[static_cast<std::size_t>(p)] = k;
                found = true;
            }
        });
        return found;
    }

    const std::array<TileSet, kMaxSolverTiles>& pools_;
    std::array<int, kMaxSolverTiles> chain_{};
    int size_ = 0;
    std::array<int, kMaxSolverTiles> matchOf_{};
    TileSet visited_;
};

} // namespace

// Why a shortage proves the position dead. Take any clearing, and let s be the step at which
// it takes t off. The tiles of before[t] go at steps before s; t and after[t] (`stay`) at s or
// later. A chain tile k goes with a partner p(k) from partners[k], which holds no tile of
// `stay`; so p(k) is not a chain tile, two chain tiles never share a partner (each tile goes
// once, with one partner), and p(k) goes at k's step, at s or later, so it is not in
// before[t]. Thus the chosen partners P are as many distinct candidates as there are chain
// tiles, matched to them, and all of stay and P are in play when step s begins, with
// before[t] gone and t free. Taking the pairs of steps 1..s - 1 off one tile at a time, each
// tile is free when it goes, so canClearWhileStaying(before[t], stay | P, t) holds for that P.
// When it fails for every matched choice, no clearing exists.
std::optional<PartnerShortage> findPartnerShortage(const ClearingState& state,
                                                   const ClearingBounds& bounds) {
    std::array<TileSet, kMaxSolverTiles> pools;
    std::optional<PartnerShortage> shortage;
    const TileSet& remaining = state.remaining();
    remaining.forEach([&](int t) {
        if (shortage) {
            return;
        }
        const auto ti = static_cast<std::size_t>(t);
        const TileSet& gone = bounds.before[ti];
        if (gone.empty()) {
            return;
        }
        TileSet stay = bounds.after[ti] & remaining;
        stay.insert(t);
        TileSet chain;
        TileSet candidates;
        stay.forEach([&](int k) {
            const auto ki = static_cast<std::size_t>(k);
            if ((bounds.partners[ki] & stay).empty()) {
                chain.insert(k);
                pools[ki] = without(bounds.partners[ki], gone);
                candidates |= pools[ki];
            }
        });
        const int needed = chain.size();
        if (needed < 2) {
            return;
        }
        ChainMatching matching(pools, chain);
        const int offered = candidates.size();
        if (offered < needed || !matching.coversChain(candidates)) {
            shortage = PartnerShortage{t, chain, candidates};
            return;
        }
        if (offered > kMaxCandidates || choicesUpTo(offered, needed, kMaxChoices) > kMaxChoices) {
            return;
        }
        std::array<int, kMaxCandidates> members{};
        int count = 0;
        candidates.forEach([&](int c) { members[static_cast<std::size_t>(count++)] = c; });
        // Every set of `needed` candidates, as bit masks in increasing order (Gosper's hack).
        const std::uint32_t limit = std::uint32_t{1} << offered;
        for (std::uint32_t mask = (std::uint32_t{1} << needed) - 1; mask < limit;) {
            TileSet chosen;
            for (int i = 0; i < offered; ++i) {
                if ((mask >> i) & 1u) {
                    chosen.insert(members[static_cast<std::size_t>(i)]);
                }
            }
            if (matching.coversChain(chosen) &&
                canClearWhileStaying(state, gone, stay | chosen, t)) {
                return;
            }
            const std::uint32_t lowest = mask & (~mask + 1);
            const std::uint32_t ripple = mask + lowest;
            mask = ripple | (((mask ^ ripple) >> 2) / lowest);
        }
        shortage = PartnerShortage{t, chain, candidates};
    });
    return shortage;
}

} // namespace tilvard::solver
