#include "solver/detail/partner_split.h"

#include <algorithm>
#include <array>

namespace tilvard::solver {
namespace {

// n choose k, or limit + 1 when it is above limit.
std::size_t choices(int n, int k, std::size_t limit) {
    if (k > n) {
        return 0;
    }
    std::size_t count = 1;
    for (int i = 1; i <= k; ++i) {
        // count is n - k + i - 1 choose i - 1 here, so this division is exact.
        count = count * static_cast<std::size_t>(n - k + i) / static_cast<std::size_t>(i);
        if (count > limit) {
            return limit + 1;
        }
    }
    return count;
}

// Whether each tile of the chain can have a partner of its own in the set: a tile that it
// neither precedes nor follows, as the two go in one step. Precondition: as many of each.
bool partnersMatch(const std::vector<int>& chain, const std::vector<int>& set,
                   const Precedence& before) {
    const auto canPartner = [&](int p, int c) {
        return !before[static_cast<std::size_t>(c)].contains(p) &&
               !before[static_cast<std::size_t>(p)].contains(c);
    };
    // Augmenting paths: partnerOf[i] is the chain tile that set[i] partners, or -1.
    std::vector<int> partnerOf(set.size(), -1);
    std::vector<bool> visited;
    const auto augment = [&](auto& self, int c) -> bool {
        for (std::size_t i = 0; i < set.size(); ++i) {
            if (visited[i] || !canPartner(set[i], c)) {
                continue;
            }
            visited[i] = true;
            if (partnerOf[i] < 0 || self(self, partnerOf[i])) {
                partnerOf[i] = c;
                return true;
            }
        }
        return false;
    };
    for (const int c : chain) {
        visited.assign(set.size(), false);
        if (!augment(augment, c)) {
            return false;
        }
    }
    return true;
}

// The sets of `size` members of `from` (those from the position onwards, added to `chosen`)
// in which the chain's tiles have partners of their own.
void collectMatchingSets(const std::vector<int>& chain, const Precedence& before,
                         const std::vector<int>& from, std::size_t position,
                         std::vector<int>& chosen, std::vector<TileSet>& sets) {
    if (chosen.size() == chain.size()) {
        if (partnersMatch(chain, chosen, before)) {
            TileSet set;
            for (const int t : chosen) {
                set.insert(t);
            }
            sets.push_back(set);
        }
        return;
    }
    for (std::size_t i = position; i + (chain.size() - chosen.size()) <= from.size(); ++i) {
        chosen.push_back(from[i]);
        collectMatchingSets(chain, before, from, i + 1, chosen, sets);
        chosen.pop_back();
    }
}

} // namespace

std::optional<PartnerSplit> findPartnerSplit(const TileSet& tiles, const Precedence& before,
                                             std::size_t mostSets) {
    // The longest chain from each tile, through the successor it continues with: in a closed
    // order a tile's predecessors have fewer predecessors than it, so going by their number,
    // most first, meets every successor before its predecessors.
    std::vector<int> order;
    tiles.forEach([&](int t) { order.push_back(t); });
    const auto predecessors = [&](int t) { return before[static_cast<std::size_t>(t)].size(); };
    std::ranges::stable_sort(order, std::ranges::greater{}, predecessors);
    std::array<int, kMaxSolverTiles> height{};
    std::array<int, kMaxSolverTiles> next{};
    for (const int t : order) {
        const auto ti = static_cast<std::size_t>(t);
        height[ti] = 1;
        next[ti] = -1;
        for (const int u : order) {
            const auto ui = static_cast<std::size_t>(u);
            if (before[ui].contains(t) && height[ui] + 1 > height[ti]) {
                height[ti] = height[ui] + 1;
                next[ti] = u;
            }
        }
    }

    // For each length, the chain with the fewest sets of as many candidates.
    struct Best {
        int first = -1;
        std::size_t sets = 0;
    };
    std::array<Best, kMaxSolverTiles + 1> bestOfLength{};
    for (const int first : order) {
        const TileSet outsideBefore = without(tiles, before[static_cast<std::size_t>(first)]);
        TileSet chain;
        chain.insert(first);
        int length = 1;
        for (int t = next[static_cast<std::size_t>(first)]; t >= 0;
             t = next[static_cast<std::size_t>(t)]) {
            chain.insert(t);
            ++length;
            const TileSet candidates = without(outsideBefore, chain);
            // A group whose partners all follow what precedes the chain anyway is the whole
            // tree again, and the split no better than none.
            int alreadyAfter = 0;
            candidates.forEach([&](int p) {
                alreadyAfter += before[static_cast<std::size_t>(first)].isSubsetOf(
                                    before[static_cast<std::size_t>(p)])
                                    ? 1
                                    : 0;
            });
            if (alreadyAfter >= length) {
                continue;
            }
            const std::size_t sets = choices(candidates.size(), length, mostSets);
            Best& best = bestOfLength[static_cast<std::size_t>(length)];
            if (sets <= mostSets && (best.first < 0 || sets < best.sets)) {
                best = {first, sets};
            }
        }
    }

    // Of those, the split with the fewest sets in which every tile of the chain has a partner
    // of its own; of equal ones the longer chain, which constrains more partners in each set.
    std::optional<PartnerSplit> best;
    for (int length = 2; length <= kMaxSolverTiles; ++length) {
        const int first = bestOfLength[static_cast<std::size_t>(length)].first;
        if (first < 0) {
            continue;
        }
        PartnerSplit split;
        split.chainBefore = before[static_cast<std::size_t>(first)];
        std::vector<int> chain;
        TileSet candidates = without(tiles, split.chainBefore);
        for (int t = first; static_cast<int>(chain.size()) < length;
             t = next[static_cast<std::size_t>(t)]) {
            chain.push_back(t);
            candidates.erase(t);
        }
        std::vector<int> from;
        candidates.forEach([&](int t) { from.push_back(t); });
        std::vector<int> chosen;
        collectMatchingSets(chain, before, from, 0, chosen, split.partnerSets);
        // Going up the lengths, so that a tie goes to the longer chain.
        // Going up the lengths, so that a tie goes to the longer chain.
        if (!best || split.partnerSets.size() <= best->partnerSets.size()) {
            best = std::move(split);
        }
    }
    return best;
}

} // namespace tilvard::solver
