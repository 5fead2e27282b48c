#pragma once

#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_set.h"

#include <array>
#include <cstdint>

namespace tilvard::solver {

// A position of the clearing game: the tiles still in play, with per-tile counts of the
// neighbours still in play above, below and on each side, and the set of free tiles, all kept
// current by remove and restore. Freeness only grows as tiles go, so a free tile stays free
// until it is taken off.
class ClearingState {
public:
    explicit ClearingState(const SolverLayout& layout);

    const SolverLayout& layout() const { return *layout_; }
    const TileSet& remaining() const { return remaining_; }
    int remainingCount() const { return remainingCount_; }
    // The tiles in play that could be taken off now.
    const TileSet& freeTiles() const { return free_; }
    bool isFree(int tile) const { return free_.contains(tile); }
    int remainingInLayer(int layer) const { return inLayer_[static_cast<std::size_t>(layer)]; }

    // A loose tile is free and can never matter to another tile: nothing in play lies below it,
    // and every side neighbour in play is free without its help (nothing on it and its far side
    // clear). Taking it off frees nothing, leaving it blocks nothing, and both stay so as tiles
    // go, so all loose tiles are interchangeable: they can partner any free tile at any moment.
    bool isLoose(int tile) const;
    TileSet looseTiles() const;

    // Takes a tile off. Precondition: the tile is in play and free.
    void remove(int tile);
    // Puts back the tile taken off most recently and not yet restored.
    void restore(int tile);

private:
    bool computeFree(int tile) const {
        const auto t = static_cast<std::size_t>(tile);
        return remaining_.contains(tile) && above_[t] == 0 && (left_[t] == 0 || right_[t] == 0);
    }
    void refresh(int tile) {
        if (computeFree(tile)) {
            free_.insert(tile);
        } else {
            free_.erase(tile);
        }
    }

    const SolverLayout* layout_;
    TileSet remaining_;
    TileSet free_;
    int remainingCount_ = 0;
    std::array<int, layout::kLayerSlots> inLayer_{};
    // Neighbours still in play, by role.
    std::array<std::uint8_t, kMaxSolverTiles> above_{};
    std::array<std::uint8_t, kMaxSolverTiles> below_{};
    std::array<std::uint8_t, kMaxSolverTiles> left_{};
    std::array<std::uint8_t, kMaxSolverTiles> right_{};
};

} // namespace tilvard::solver
