/*
 * Searches for a clearing order by recursion, one pair of free tiles a level. A level copies its
 * caller's list, drops the pair just taken, shuffles, then tries pairs, appending the tiles a pair
 * frees before it descends. The lists are private to their levels, but the removed and available
 * flags live in the shared model, so a failed branch has to put them back. Success writes the
 * order while the recursion unwinds.
 */
#include "support/literal_search.h"

#include "layout/limits.h"
#include "layout/ranges.h"
#include "random/random.h"
#include "solver/detail/solver_layout.h"
#include "support/free_test.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tilvard::solver {
namespace {

using layout::TTile;

// Positions 1..count are in use; index 0 stays empty so positions read as in the algorithm.
struct AvailableList {
    std::array<TTile*, layout::kMaxLayoutTiles + 1> at{};
    std::uint8_t count = 0;
};

void appendAvailable(AvailableList& list, TTile* tile) {
    ++list.count;
    list.at[list.count] = tile;
    tile->available = true;
}

// Closes the gap by shifting, which moves every later position down by one and keeps the order.
void deleteAvailable(AvailableList& list, int position) {
    list.at[static_cast<std::size_t>(position)]->available = false;
    for (int later = position; later < list.count; ++later) {
        list.at[static_cast<std::size_t>(later)] = list.at[static_cast<std::size_t>(later + 1)];
    }
    --list.count;
}

// Random exchanges of two distinct positions; lists of fewer than three entries are left as
// they are and draw nothing.
void shuffleAvailable(AvailableList& list) {
    if (list.count < 3) {
        return;
    }
    for (int exchange = 1; exchange < list.count; ++exchange) {
        const std::uint32_t a = random::randomBelow(list.count) + 1;
        std::uint32_t b = random::randomBelow(list.count) + 1;
        while (b == a) {
            b = random::randomBelow(list.count) + 1;
        }
        std::swap(list.at[a], list.at[b]);
    }
}

class LiteralSearch {
public:
    LiteralSearch(layout::Model& model, std::uint64_t budget) : model_(model), budget_(budget) {}

    LiteralOutcome run() {
        clearSearchFlags(model_);
        AvailableList top;
        for (layout::TLayer& layer : layout::layers(model_)) {
            for (TTile& tile : layout::freeTiles(layer)) {
                appendAvailable(top, &tile);
            }
        }
        searchLevel(top, 0, 0, 1);
        if (found_) {
            return LiteralOutcome::Solved;
        }
        return exhausted_ ? LiteralOutcome::BudgetExhausted : LiteralOutcome::Unsolvable;
    }

private:
    // The caller's list arrives by value, so a failed branch leaves the caller's list intact.
    void searchLevel(const AvailableList& source, int firstTaken, int secondTaken, int depth) {
        if (++nodes_ > budget_) {
            exhausted_ = true;
            return;
        }
        AvailableList list = source;
        if (firstTaken != 0) {
            // The higher position goes first, as a deletion shifts what follows it: with 2 and 5
            // taken, deleting 2 first would leave the other tile at 4.
            deleteAvailable(list, std::max(firstTaken, secondTaken));
            deleteAvailable(list, std::min(firstTaken, secondTaken));
        }
        // No free tile means no tile left, because the leftmost tile of the highest occupied layer
        // is free.
        if (list.count == 0) {
            found_ = true;
            return;
        }
        if (list.count == 1) {
            return;
        }
        shuffleAvailable(list);
        // Fixed before any tile is appended, so the pairs of this level come from the tiles free
        // on entry.
        const int count = list.count;
        for (int i = 1; i < count; ++i) {
            for (int j = i + 1; j <= count; ++j) {
                TTile* const first = list.at[static_cast<std::size_t>(i)];
                TTile* const second = list.at[static_cast<std::size_t>(j)];
                first->removed = true;
                second->removed = true;
                const int before = list.count;
                // Both tiles are marked removed before the scan, so a neighbour that needed both
                // gone is found; the available flag set on appending keeps it from entering twice.
                for (TTile* taken : {first, second}) {
                    // The sides and the layer below: the tiles the taken one may free.
                    for (int slot = layout::firstSlot(layout::SlotRole::left);
                         slot <= layout::lastSlot(layout::SlotRole::below); ++slot) {
                        TTile* const neighbour = taken->neighbour(slot);
                        if (neighbour != nullptr && isNewlyFree(*neighbour)) {
                            appendAvailable(list, neighbour);
                        }
                    }
                }
                searchLevel(list, i, j, depth + 1);
                if (found_) {
                    // Depth starts at 1, so depth 3 fills indexes 4 and 5.
                    model_.solutionOrder[static_cast<std::size_t>(2 * depth - 2)] = first;
                    model_.solutionOrder[static_cast<std::size_t>(2 * depth - 1)] = second;
                    return;
                }
                if (exhausted_) {
                    return;
                }
                // Also clears the available flag of the tiles this pair had freed; with it set, a
                // later pair could not free them again.
                while (list.count > before) {
                    deleteAvailable(list, list.count);
                }
                first->removed = false;
                second->removed = false;
                // The level below cleared these flags when it deleted the pair from its copy of
                // the list.
                first->available = true;
                second->available = true;
            }
        }
    }

    layout::Model& model_;
    std::uint64_t budget_;
    std::uint64_t nodes_ = 0;
    bool found_ = false;
    bool exhausted_ = false;
};

} // namespace

LiteralOutcome literalFindSolution(layout::Model& model, std::uint64_t nodeBudget) {
    return LiteralSearch(model, nodeBudget).run();
}

} // namespace tilvard::solver
