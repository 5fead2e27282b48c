/*
 * Flattens the layout model into numbered tiles with index lists of their neighbours, so that the
 * solver can work on sets of small integers. The constructor first numbers the tiles layer by
 * layer, then resolves neighbour pointers to indexes, then lists the tiles free at the start. The
 * model must stay in place while the tile pointers kept here are used. The two free functions
 * count the model's tiles and reset their search flags.
 */
#include "solver/detail/solver_layout.h"

#include "layout/ranges.h"
#include "layout/slots.h"
#include "solver/detail/tile_index.h"

#include <cstdint>

namespace tilvard::solver {
namespace {

void append(std::uint8_t* list, std::uint8_t& count, int index) {
    list[count++] = static_cast<std::uint8_t>(index);
}

} // namespace

// Counts past kMaxSolverTiles, unlike the constructor, so the result can exceed the number of
// tiles a SolverLayout holds.
int countTiles(const layout::Model& model) {
    int count = 0;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for ([[maybe_unused]] const layout::TTile& tile : layout::tiles(layer)) {
            ++count;
        }
    }
    return count;
}

// The model is const, yet the tiles reached through it are written to.
void clearSearchFlags(const layout::Model& model) {
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (layout::TTile& tile : layout::tiles(layer)) {
            tile.removed = false;
            tile.available = false;
        }
    }
}

SolverLayout::SolverLayout(const layout::Model& model) {
    TileIndex indexOf;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (layout::TTile& tile : layout::tiles(layer)) {
            // This leaves only the inner loop, but size_ stays at the limit, so later layers stop
            // at their first tile as well.
            if (size_ == kMaxSolverTiles) {
                break;
            }
            indexOf.insert(&tile, size_);
            tiles_[static_cast<std::size_t>(size_)] = &tile;
            links_[static_cast<std::size_t>(size_)].layer = layer.number;
            all_.insert(size_);
            layers_[layer.number].insert(size_);
            ++size_;
        }
    }
    // Links need a second pass because a neighbour may have a higher index than the tile, and find
    // can only answer once every tile is numbered.
    for (int index = 0; index < size_; ++index) {
        TileLinks& links = links_[static_cast<std::size_t>(index)];
        const layout::TTile& tile = *tiles_[static_cast<std::size_t>(index)];
        for (int slot = layout::kFirstLeftSlot; slot <= layout::kSlotCount; ++slot) {
            const layout::TTile* neighbour = tile.neighbour(slot);
            if (neighbour == nullptr) {
                continue;
            }
            const int other = indexOf.find(neighbour);
            // A neighbour left out by the size limit has no index, so the link to it is dropped.
            if (other < 0) {
                continue;
            }
            const layout::SlotRole role = layout::slotRole(slot);
            switch (role) {
            case layout::SlotRole::left:
                append(links.left.data(), links.leftCount, other);
                break;
            case layout::SlotRole::right:
                append(links.right.data(), links.rightCount, other);
                break;
            case layout::SlotRole::below:
                append(links.below.data(), links.belowCount, other);
                break;
            case layout::SlotRole::above:
                append(links.above.data(), links.aboveCount, other);
                break;
            }
            // Taking a tile can help free those beside it and below it, but not those above, which
            // do not wait for what lies under them.
            if (role != layout::SlotRole::above) {
                append(links.opened.data(), links.openedCount, other);
            }
        }
    }
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::freeTiles(layer)) {
            // Tiles are looked up by address, so freeTiles has to yield the same objects as tiles
            // did. One beyond the size limit is not found and stays off the list.
            const int index = indexOf.find(&tile);
            if (index >= 0 && topCount_ < kMaxSolverTiles) {
                topList_[static_cast<std::size_t>(topCount_++)] = static_cast<std::uint8_t>(index);
            }
        }
    }
}

} // namespace tilvard::solver
