#include "solver/detail/partner_split.h"

#include "solver/detail/choices.h"

#include <array>

namespace tilvard::solver {
namespace {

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

// How many partners from outside the tiles of `after` (which must all go after the same
// steps) need at the least: one for each tile that must go before or after every other one,
// as it pairs with none of them, and one more when the rest are odd in number.
int partnersNeeded(const TileSet& after, const Precedence& before, const Precedence& later) {
    int alone = 0;
    int rest = 0;
    after.forEach([&](int t) {
        const auto ti = static_cast<std::size_t>(t);
        TileSet unordered = without(after, before[ti] | later[ti]);
        unordered.erase(t);
        ++(unordered.empty() ? alone : rest);
    });
    return alone + rest % 2;
}

// A split by single partners forces too little to pay for its groups: on the hunts' layouts
// it was chosen for its few sets over the stronger splits by two or three partners.
constexpr int kLeastPartners = 2;

} // namespace

std::optional<PartnerSplit> findPartnerSplit(const TileSet& tiles, const Precedence& before,
                                             std::size_t mostSets) {
    Precedence later{}; // the order turned round: the tiles that must come after each
    tiles.forEach([&](int t) {
        before[static_cast<std::size_t>(t)].forEach(
            [&](int p) { later[static_cast<std::size_t>(p)].insert(t); });
    });

    // For each tile that has predecessors, the tiles that must follow all of them, and the
    // partners those need; the split of the fewest sets, of equal ones the one that needs the
    // more partners, as each set then constrains more tiles.
    std::optional<PartnerSplit> best;
    std::uint64_t bestSets = mostSets + 1;
    int bestNeeded = 0;
    TileSet bestCandidates;
    tiles.forEach([&](int t) {
        const TileSet& first = before[static_cast<std::size_t>(t)];
        if (first.empty()) {
            return;
        }
        TileSet after;
        without(tiles, first).forEach([&](int u) {
            if (first.isSubsetOf(before[static_cast<std::size_t>(u)])) {
                after.insert(u);
            }
        });
        const int needed = partnersNeeded(after, before, later);
        if (needed < kLeastPartners) {
            return;
        }
        const TileSet candidates = without(without(tiles, first), after);
        const std::uint64_t sets = choicesUpTo(candidates.size(), needed, mostSets);
        if (sets <= mostSets && (sets < bestSets || (sets == bestSets && needed > bestNeeded))) {
            best = PartnerSplit{first, {}};
            bestSets = sets;
            bestNeeded = needed;
            bestCandidates = candidates;
        }
    });
    if (best && bestSets > 0) {
        std::vector<int> from;
        bestCandidates.forEach([&](int t) { from.push_back(t); });
        collectSets(from, 0, bestNeeded, TileSet{}, best->partnerSets);
    }
    return best;
}

} // namespace tilvard::solver
