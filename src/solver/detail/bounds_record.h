#pragma once

#include "solver/detail/tile_set.h"

#include <array>
#include <cstdint>

namespace tilvard::solver {

inline constexpr std::uint8_t kNoMate = 0xFF;

// Facts that every clearing of a position obeys, derived from the free rule alone. Steps are
// counted from 1 at the position; a position of n tiles is cleared in n / 2 steps of two tiles.
// Only the entries of tiles in play are meaningful.
struct ClearingBounds {
    // Tiles taken off at an earlier step than the tile in every clearing, and their inverse.
    std::array<TileSet, kMaxSolverTiles> before;
    std::array<TileSet, kMaxSolverTiles> after;
    // Tiles that can still be taken off at the same step as the tile.
    std::array<TileSet, kMaxSolverTiles> partners;
    // Every clearing takes the tile off at a step in earliest..latest.
    std::array<std::uint8_t, kMaxSolverTiles> earliest{};
    std::array<std::uint8_t, kMaxSolverTiles> latest{};
    // How many tiles must wait for the tile (the size of `after`, at most 255).
    std::array<std::uint8_t, kMaxSolverTiles> waiting{};
    // The one tile that every clearing takes off together with this one, or kNoMate.
    std::array<std::uint8_t, kMaxSolverTiles> mate{};
};

} // namespace tilvard::solver
