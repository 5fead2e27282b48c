#pragma once

#include "solver/detail/tile_set.h"

#include <cstdint>
#include <vector>

namespace tilvard::solver {

// A position up to the exchange of loose tiles: the tiles in play that are not loose, and how
// many loose ones there are. Positions with equal keys can both be cleared or neither.
struct PositionKey {
    TileSet rest;
    int looseCount = 0;
};

// Positions proved impossible to clear during one search. Every entry keeps its whole key, so
// a hash collision can never make a position look failed that was not.
class FailedPositions {
public:
    FailedPositions();
    // Forgets every position; cheap, as entries of earlier searches are recognised by age.
    void startSearch();
    bool contains(const PositionKey& key) const;
    void insert(const PositionKey& key);

private:
    struct Entry {
        TileSet rest;
        std::uint32_t generation = 0;
        std::uint8_t looseCount = 0;
    };
    static std::size_t hash(const PositionKey& key);
    void grow();

    std::vector<Entry> entries_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    std::uint32_t generation_ = 1; // fresh entries hold 0, so they read as empty
};

} // namespace tilvard::solver
