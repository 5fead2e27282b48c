/*
 * Plays the position from the start, taking the two free tiles of highest label at each step, and
 * notes which open tile held the play up the most. The play works on sets of labels, with
 * tileOfLabel leading back to tiles, so each tile needs a label of its own. found_ is overwritten
 * and holds a full clearing only when kPlayCleared is returned.
 */
#include "solver/detail/side_choice_tree.h"

#include <array>
#include <cstdint>

namespace tilvard::solver {

int SideChoiceTree::playByLabels(const LabelOfTile& labels, const Sides& sides) {
    ClearingState play = start_;
    found_.truncate(0);
    // The free tiles by their labels, so that the two highest are the set's last members;
    // tiles only ever become free, so each step adds those it freed.
    std::array<std::uint8_t, kMaxSolverTiles> tileOfLabel{};
    tiles_.forEach([&](int t) {
        tileOfLabel[labels[static_cast<std::size_t>(t)]] = static_cast<std::uint8_t>(t);
    });
    TileSet seenFree = play.freeTiles();
    TileSet freeLabels;
    seenFree.forEach([&](int t) { freeLabels.insert(labels[static_cast<std::size_t>(t)]); });
    TileSet labelsInPlay;
    tiles_.forEach([&](int t) { labelsInPlay.insert(labels[static_cast<std::size_t>(t)]); });
    int blocked = -1;
    int heldBy = 0; // the labels between the blocked tile and the one taken in its stead
    while (play.remainingCount() > 0) {
        const int first = freeLabels.last();
        freeLabels.erase(first);
        const int second = freeLabels.empty() ? -1 : freeLabels.last();
        // This call has to come while second is still in freeLabels and the taken tiles are still
        // in labelsInPlay and in play, as it judges the position before the step.
        const int held =
            finding_ ? heldUpBy(labelsInPlay, freeLabels, first, second, tileOfLabel, play, sides)
                     : -1;
        // With second at label 12, a held tile at label 40 gives a gap of 28 and replaces an
        // earlier gap of 20. Equal gaps keep the earlier tile.
        if (held >= 0 && labels[static_cast<std::size_t>(held)] - second > heldBy) {
            blocked = held;
            heldBy = labels[static_cast<std::size_t>(held)] - second;
        }
        // A single free tile cannot make a pair, so the play is stuck. The gap above was then
        // measured from -1, one more than the held tile's label.
        if (second < 0) {
            return blocked;
        }
        freeLabels.erase(second);
        labelsInPlay.erase(first);
        labelsInPlay.erase(second);
        const int taken[2] = {tileOfLabel[static_cast<std::size_t>(first)],
                              tileOfLabel[static_cast<std::size_t>(second)]};
        play.remove(taken[0]);
        play.remove(taken[1]);
        found_.push(taken[0], taken[1]);
        // Only tiles not seen free before are added, so the labels already taken do not come back.
        const TileSet freed = without(play.freeTiles(), seenFree);
        seenFree |= freed;
        freed.forEach([&](int t) { freeLabels.insert(labels[static_cast<std::size_t>(t)]); });
    }
    return kPlayCleared;
}

int SideChoiceTree::heldUpBy(const TileSet& labelsInPlay, const TileSet& freeLabels, int first,
                             int second,
                             const std::array<std::uint8_t, kMaxSolverTiles>& tileOfLabel,
                             const ClearingState& play, const Sides& sides) const {
    TileSet notFree = without(labelsInPlay, freeLabels).above(second);
    // first has already left freeLabels, so without this it would pass for a tile that is not
    // free.
    notFree.erase(first);
    int held = -1;
    // Labels come highest first and held is set once, so the result is the held tile with the
    // widest gap to second.
    notFree.forEachDescending([&](int label) {
        const int t = tileOfLabel[static_cast<std::size_t>(label)];
        const auto ti = static_cast<std::size_t>(t);
        if (held < 0 && sides[ti] == Side::open && twoSided_.contains(t) &&
            (above_[ti] & play.remaining()).empty()) {
            held = t;
        }
    });
    return held;
}

} // namespace tilvard::solver
