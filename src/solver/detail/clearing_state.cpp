/*
 * Keeps a position current as tiles come off and go back, without recounting the board. Both moves
 * adjust the neighbour counts of the linked tiles by one, then recompute freeness where it can
 * have changed. Search code can therefore walk down and back up on one state.
 */
#include "solver/detail/clearing_state.h"

namespace tilvard::solver {

ClearingState::ClearingState(const SolverLayout& layout) : layout_(&layout) {
    remaining_ = layout.allTiles();
    remainingCount_ = layout.size();
    for (int tile = 0; tile < layout.size(); ++tile) {
        const TileLinks& links = layout.links(tile);
        const auto t = static_cast<std::size_t>(tile);
        above_[t] = links.aboveCount;
        below_[t] = links.belowCount;
        left_[t] = links.leftCount;
        right_[t] = links.rightCount;
        ++inLayer_[links.layer];
    }
    for (int tile = 0; tile < layout.size(); ++tile) {
        refresh(tile);
    }
}

// In a bare row of two, both tiles are loose. In a row of three neither end is, since the middle
// tile still has its other side blocked.
bool ClearingState::isLoose(int tile) const {
    const auto t = static_cast<std::size_t>(tile);
    if (!free_.contains(tile) || below_[t] != 0) {
        return false;
    }
    const TileLinks& links = layout_->links(tile);
    // This tile is the left neighbour of the tiles on its right: they must be free by their
    // right side, and the other way round.
    for (const std::uint8_t n : links.rightTiles()) {
        if (remaining_.contains(n) && (above_[n] != 0 || right_[n] != 0)) {
            return false;
        }
    }
    for (const std::uint8_t n : links.leftTiles()) {
        if (remaining_.contains(n) && (above_[n] != 0 || left_[n] != 0)) {
            return false;
        }
    }
    return true;
}

TileSet ClearingState::looseTiles() const {
    TileSet loose;
    free_.forEach([&](int tile) {
        if (isLoose(tile)) {
            loose.insert(tile);
        }
    });
    return loose;
}

// The tile's own counts stay, and later removals go on updating them while it is off, so restore
// finds them right.
void ClearingState::remove(int tile) {
    remaining_.erase(tile);
    free_.erase(tile);
    --remainingCount_;
    const TileLinks& links = layout_->links(tile);
    --inLayer_[links.layer];
    // What lies below a tile has no part in its freeness, so no refresh is needed here.
    for (const std::uint8_t n : links.aboveTiles()) {
        --below_[n];
    }
    for (const std::uint8_t n : links.belowTiles()) {
        --above_[n];
        refresh(n);
    }
    for (const std::uint8_t n : links.leftTiles()) {
        --right_[n];
        refresh(n);
    }
    for (const std::uint8_t n : links.rightTiles()) {
        --left_[n];
        refresh(n);
    }
}

void ClearingState::restore(int tile) {
    remaining_.insert(tile);
    ++remainingCount_;
    const TileLinks& links = layout_->links(tile);
    ++inLayer_[links.layer];
    for (const std::uint8_t n : links.aboveTiles()) {
        ++below_[n];
    }
    for (const std::uint8_t n : links.belowTiles()) {
        ++above_[n];
        refresh(n);
    }
    for (const std::uint8_t n : links.leftTiles()) {
        ++right_[n];
        refresh(n);
    }
    for (const std::uint8_t n : links.rightTiles()) {
        ++left_[n];
        refresh(n);
    }
    // remove took the tile out of the free set, so its freeness is worked out anew from its
    // counts.
    refresh(tile);
}

} // namespace tilvard::solver
