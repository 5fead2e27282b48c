#pragma once

#include "layout/limits.h"
#include "layout/model.h"
#include "layout/slots.h"
#include "solver/detail/tile_set.h"

#include <array>
#include <cstdint>
#include <span>

namespace tilvard::solver {

// How many neighbour slots have the role.
constexpr std::size_t slotsOf(layout::SlotRole role) {
    return static_cast<std::size_t>(layout::lastSlot(role) - layout::firstSlot(role) + 1);
}

// A tile's neighbours by the part they play in the free rule, as dense indices.
struct TileLinks {
    // All of the tiles above must go before the tile is free.
    std::array<std::uint8_t, slotsOf(layout::SlotRole::above)> above{};
    std::array<std::uint8_t, slotsOf(layout::SlotRole::below)> below{};
    std::array<std::uint8_t, slotsOf(layout::SlotRole::left)> left{};
    std::array<std::uint8_t, slotsOf(layout::SlotRole::right)> right{};
    // The side and lower neighbours in slot order: the only tiles whose freeness can change
    // when this tile goes, in the order in which the searches append them to their lists.
    std::array<std::uint8_t, layout::kFirstAboveSlot - 1> opened{};
    std::uint8_t aboveCount = 0;
    std::uint8_t belowCount = 0;
    std::uint8_t leftCount = 0;
    std::uint8_t rightCount = 0;
    std::uint8_t openedCount = 0;
    std::uint8_t layer = 0; // 1..layout::kLayerCount

    std::span<const std::uint8_t> aboveTiles() const { return {above.data(), aboveCount}; }
    std::span<const std::uint8_t> belowTiles() const { return {below.data(), belowCount}; }
    std::span<const std::uint8_t> leftTiles() const { return {left.data(), leftCount}; }
    std::span<const std::uint8_t> rightTiles() const { return {right.data(), rightCount}; }
    std::span<const std::uint8_t> openedTiles() const { return {opened.data(), openedCount}; }
};

// The layout as the fast searches see it: every tile under a dense index (layer 1 first, each
// layer in chain order) with its neighbours by role, and the first candidates taken from the
// layers' free lists. Built once per search from the model's neighbour slots.
class SolverLayout {
public:
    // Precondition: the model holds at most kMaxSolverTiles tiles.
    explicit SolverLayout(const layout::Model& model);

    int size() const { return size_; }
    layout::TTile* tile(int index) const { return tiles_[static_cast<std::size_t>(index)]; }
    const TileLinks& links(int index) const { return links_[static_cast<std::size_t>(index)]; }
    // The tiles of the free lists, layer 1 first and each list in its order: the order in
    // which a search takes its first candidates.
    std::span<const std::uint8_t> topList() const {
        return {topList_.data(), static_cast<std::size_t>(topCount_)};
    }
    const TileSet& allTiles() const { return all_; }
    // The tiles of a layer, 1..layout::kLayerCount.
    const TileSet& layerTiles(int layer) const { return layers_[static_cast<std::size_t>(layer)]; }

private:
    std::array<layout::TTile*, kMaxSolverTiles> tiles_{};
    std::array<TileLinks, kMaxSolverTiles> links_{};
    std::array<std::uint8_t, kMaxSolverTiles> topList_{};
    int topCount_ = 0;
    int size_ = 0;
    TileSet all_;
    std::array<TileSet, layout::kLayerSlots> layers_{};
};

// The number of tiles in all layers, counted along the chains.
int countTiles(const layout::Model& model);

// Clears the removed and available flags of every tile of every layer.
void clearSearchFlags(const layout::Model& model);

} // namespace tilvard::solver
