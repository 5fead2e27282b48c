/*
 * Stores sets of choices that admit no clearing and tests whether a node's sides include one of
 * them. learn writes an entry to refuted_ and lists its index in filed_ under the entry's highest
 * tile and side; refutedBefore reads only the lists for the sides now fixed. Both must agree on
 * the numbering that fileOf gives.
 */
#include "solver/detail/side_choice_tree.h"

#include <cstddef>
#include <cstdint>

namespace tilvard::solver {

void SideChoiceTree::learn(const Choices& chosen) {
    const TileSet chosenTiles = chosen.left | chosen.right;
    if (chosenTiles.empty()) {
        // A group refuted whole is marked by searchGroups.
        everythingRefuted_ = everythingRefuted_ || chosen.group == kWholeTree;
        return;
    }
    std::size_t entry = refuted_.size();
    if (entry < kMostRefuted) {
        refuted_.push_back(chosen);
    } else {
        // Once the table is full, slots are reused in a circle, which makes the next one the
        // oldest.
        entry = nextReplaced_;
        nextReplaced_ = (nextReplaced_ + 1) % kMostRefuted;
        // The old entry has to leave its list before it is overwritten, because fileOf works out
        // that list from the entry's own choices.
        std::vector<std::uint16_t>& old = filed_[fileOf(refuted_[entry])];
        *std::find(old.begin(), old.end(), static_cast<std::uint16_t>(entry)) = old.back();
        old.pop_back();
        refuted_[entry] = chosen;
    }
    filed_[fileOf(chosen)].push_back(static_cast<std::uint16_t>(entry));
}

// Needs at least one choice, which learn ensures by returning early. If the highest tile is 7, the
// file is 14 for left and 15 for right.
std::size_t SideChoiceTree::fileOf(const Choices& choices) {
    const int tile = (choices.left | choices.right).last();
    return 2 * static_cast<std::size_t>(tile) + (choices.left.contains(tile) ? 0 : 1);
}

bool SideChoiceTree::refutedBefore(const Sides& sides) const {
    if (everythingRefuted_) {
        return true;
    }
    if (refuted_.empty()) {
        return false;
    }
    Choices now;
    twoSided_.forEach([&](int t) {
        const Side side = sides[static_cast<std::size_t>(t)];
        if (side == Side::left) {
            now.left.insert(t);
        } else if (side == Side::right) {
            now.right.insert(t);
        }
    });
    const auto includesAnyFiledUnder = [&](std::size_t file) {
        for (const std::uint16_t entry : filed_[file]) {
            const Choices& refuted = refuted_[entry];
            // A refutation of the whole tree holds in each group too, as a group only adds
            // constraints, but one found inside a group says nothing about the others.
            if ((refuted.group == kWholeTree || refuted.group == group_) &&
                refuted.left.isSubsetOf(now.left) && refuted.right.isSubsetOf(now.right)) {
                return true;
            }
        }
        return false;
    };
    bool found = false;
    now.left.forEach(
        [&](int t) { found = found || includesAnyFiledUnder(2 * static_cast<std::size_t>(t)); });
    now.right.forEach([&](int t) {
        found = found || includesAnyFiledUnder(2 * static_cast<std::size_t>(t) + 1);
    });
    return found;
}

} // namespace tilvard::solver
