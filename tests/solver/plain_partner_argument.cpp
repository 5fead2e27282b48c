/*
 * Looks for a chain of tiles, each forced to go before the next, that cannot find enough partners,
 * using plain rounds and exhaustive trial. plainMustPrecede gives the forced predecessors of each
 * tile, and plainPartnerShortage needs that vector for the same layout, since it indexes it by
 * tile. From one start tile after another it builds the longest chain, gathers the tiles that
 * could wait with the start, and counts how many can wait together.
 */
#include "plain_partner_argument.h"

#include "solver/detail/partner_rules.h"

#include <algorithm>
#include <span>

namespace tilvard::solver::testing {
namespace {

// Joins the neighbours with everything already known to precede them, which is what must be gone
// before that whole side is open. No neighbours give an empty set.
TileSet throughAll(std::span<const std::uint8_t> neighbours, const std::vector<TileSet>& before) {
    TileSet all;
    for (const std::uint8_t n : neighbours) {
        all.insert(n);
        all |= before[n];
    }
    return all;
}

std::vector<int> longestChainFrom(int first, const SolverLayout& layout,
                                  const std::vector<TileSet>& mustPrecede) {
    std::vector<int> later;
    for (int tile = 0; tile < layout.size(); ++tile) {
        if (mustPrecede[static_cast<std::size_t>(tile)].contains(first)) {
            later.push_back(tile);
        }
    }
    // A tile's set includes the sets of its own predecessors, so sorting by size puts earlier
    // tiles first and the loop over j < i meets every possible link.
    std::ranges::stable_sort(
        later, {}, [&](int tile) { return mustPrecede[static_cast<std::size_t>(tile)].size(); });
    // Lengths count first itself, so a lone follower starts at 2. If A precedes B, B gets 3 and
    // its from points at A; walking back gives B, A, first, which is then reversed.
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

// The most tiles of `from` (from the position on) that can stay with kept while before goes, up
// to needed.
int mostKept(const SolverLayout& layout, const TileSet& before, const TileSet& kept,
             const std::vector<int>& from, std::size_t position, int needed) {
    int best = 0;
    for (std::size_t i = position; i < from.size() && best < needed; ++i) {
        // A set that fails is not extended. Going on from i + 1 tries each combination once, and
        // needed - 1 allows for the tile just taken.
        TileSet with = kept;
        with.insert(from[i]);
        if (canRemoveKeeping(layout, before, with)) {
            best = std::max(best, 1 + mostKept(layout, before, with, from, i + 1, needed - 1));
        }
    }
    return best;
}

} // namespace

std::vector<TileSet> plainMustPrecede(const SolverLayout& layout) {
    std::vector<TileSet> before(static_cast<std::size_t>(layout.size()));
    for (bool changed = true; changed;) {
        changed = false;
        for (int tile = 0; tile < layout.size(); ++tile) {
            const TileLinks& links = layout.links(tile);
            TileSet next = throughAll(links.aboveTiles(), before);
            // One open side is enough, so only what both sides demand is forced: left {a, c} and
            // right {b, c} force just c.
            if (links.leftCount != 0 && links.rightCount != 0) {
                next |=
                    throughAll(links.leftTiles(), before) & throughAll(links.rightTiles(), before);
            }
            TileSet& current = before[static_cast<std::size_t>(tile)];
            // Sets only grow, so the rounds end; any growth calls for another round because tiles
            // visited earlier may depend on it.
            if (!next.isSubsetOf(current)) {
                current |= next;
                changed = true;
            }
        }
    }
    return before;
}

std::optional<explain::PartnerShortage>
plainPartnerShortage(const SolverLayout& layout, const std::vector<TileSet>& mustPrecede) {
    std::vector<int> firsts;
    for (int tile = 0; tile < layout.size(); ++tile) {
        firsts.push_back(tile);
    }
    std::ranges::stable_sort(
        firsts, {}, [&](int tile) { return mustPrecede[static_cast<std::size_t>(tile)].size(); });
    for (const int first : firsts) {
        std::vector<int> chain = longestChainFrom(first, layout, mustPrecede);
        if (chain.size() < 2) {
            continue;
        }
        const TileSet& before = mustPrecede[static_cast<std::size_t>(first)];
        TileSet fixed;
        fixed.insert(first);
        // Chain tiles cannot pair with each other, as one must go before the other, so they are no
        // candidates.
        TileSet excluded = before;
        for (const int tile : chain) {
            excluded.insert(tile);
        }
        std::vector<int> candidates;
        without(layout.allTiles(), excluded).forEach([&](int tile) {
            TileSet keep = fixed;
            keep.insert(tile);
            if (canRemoveKeeping(layout, before, keep)) {
                candidates.push_back(tile);
            }
        });
        const int keepable =
            mostKept(layout, before, fixed, candidates, 0, static_cast<int>(chain.size()));
        // A chain of 3 needs 3 partners still lying once before is gone; a keepable of 2 proves
        // the shortage.
        if (keepable >= static_cast<int>(chain.size())) {
            continue;
        }
        return explain::PartnerShortage{chain, before, std::move(candidates), keepable};
    }
    return std::nullopt;
}

} // namespace tilvard::solver::testing
