#pragma once

#include "solver/detail/clearing_state.h"
#include "solver/detail/search_control.h"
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

// Whether to probe the two choices of every tile with two possible partners: stronger, and
// several times as costly.
enum class Probing { Off, On };

// Fills the bounds of the position; false when they prove that it cannot be cleared: by the
// rounds of the closure, the step bounds and the partners, then by the partner argument over
// chains of tiles (chain_partners.h). Every rule it applies holds in every clearing, so false
// is never wrong: the search may drop the position. An odd number of tiles in play is refused at
// once: no clearing empties it.
bool deriveBounds(const ClearingState& state, ClearingBounds& bounds,
                  Probing probing = Probing::On);

// deriveBounds for a search: the derivation and its cost, by the closures and step bounds it
// computed over all its rounds and probes, are counted in the statistics.
bool deriveBounds(const ClearingState& state, ClearingBounds& bounds, Probing probing,
                  SearchStatistics& statistics);

} // namespace tilvard::solver
