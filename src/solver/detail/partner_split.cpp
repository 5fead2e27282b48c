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

// Every set of `size` members of `from`, those from the position onwards, added to `chosen`.
void collectSets(const std::vector<int>& from, std::size_t position, int size, TileSet chosen,
                 std::vector<TileSet>& sets) {
    if (size == 0) {
        sets.push_back(chosen);
        return;
    }
    for (std::size_t i = position; i + static_cast<std::size_t>(size) <= from.size(); ++i) {
        TileSet with = chosen;
        with.insert(from[i]);
        collectSets(from, i + 1, size - 1, with, sets);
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

    // The beginning of a chain with the fewest partner sets; of equal ones the longer chain,
    // which constrains more partners in each set.
    int bestFirst = -1;
    int bestLength = 0;
    std::size_t bestSets = mostSets + 1;
    for (const int first : order) {
        const TileSet outsideBefore = without(tiles, before[static_cast<std::size_t>(first)]);
        TileSet chain;
        chain.insert(first);
        int length = 1;
        for (int t = next[static_cast<std::size_t>(first)]; t >= 0;
             t = next[static_cast<std::size_t>(t)]) {
            chain.insert(t);
            ++length;
            const std::size_t sets =
                choices(without(outsideBefore, chain).size(), length, mostSets);
            if (sets <= mostSets &&
                (sets < bestSets || (sets == bestSets && length > bestLength))) {
                bestFirst = first;
                bestLength = length;
                bestSets = sets;
            }
        }
    }
    if (bestFirst < 0) {
        return std::nullopt;
    }

    PartnerSplit split;
    split.chainBefore = before[static_cast<std::size_t>(bestFirst)];
    TileSet candidates = without(tiles, split.chainBefore);
    for (int t = bestFirst, left = bestLength; left > 0;
         t = next[static_cast<std::size_t>(t)], --left) {
        candidates.erase(t);
    }
    std::vector<int> from;
    candidates.forEach([&](int t) { from.push_back(t); });
    if (static_cast<int>(from.size()) >= bestLength) {
        collectSets(from, 0, bestLength, TileSet{}, split.partnerSets);
    }
    return split;
}

} // namespace tilvard::solver
