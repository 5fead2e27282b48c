#pragma once

#include "random/random.h"
#include "solver/detail/clearing_bounds.h"
#include "solver/detail/solver_layout.h"
#include "solver/detail/tile_set.h"

#include <array>
#include <cstdint>

namespace tilvard::solver {

// The order in which the searches try tiles, as a key per tile: smaller keys go first. Ties
// are broken by a random part drawn from the generator, so repeated searches take different
// paths.
class TilePreference {
public:
    explicit TilePreference(random::Generator& generator) : generator_(&generator) {}

    // For plays before any bounds are known: tiles with more tiles under them (directly or
    // further down) first, then tiles that block a side neighbour.
    void rankByLayout(const SolverLayout& layout);
    // Tiles due at an earlier step first, then tiles that more others must wait for.
    void rankByBounds(const TileSet& tiles, const ClearingBounds& bounds);

    // Draws new random parts for the given tiles, keeping the rest of their keys.
    void redrawTies(const TileSet& tiles);

    std::uint32_t key(int tile) const { return keys_[static_cast<std::size_t>(tile)]; }

private:
    std::uint32_t tieBreak() { return generator_->below(1u << 16); }

    random::Generator* generator_;
    std::array<std::uint32_t, kMaxSolverTiles> keys_{};
};

// The members of a set in the order of a preference.
class RankedTiles {
public:
    RankedTiles(const TileSet& tiles, const TilePreference& preference);

    int size() const { return count_; }
    int operator[](int rank) const { return order_[static_cast<std::size_t>(rank)]; }

private:
    std::array<std::uint8_t, kMaxSolverTiles> order_{};
    int count_ = 0;
};

} // namespace tilvard::solver
