#include "solver/detail/solver_layout.h"

#include "solver/detail/tile_index.h"

#include <cstdint>

namespace tilvard::solver {
namespace {

void append(std::uint8_t* list, std::uint8_t& count, int index) {
    list[count++] = static_cast<std::uint8_t>(index);
}

} // namespace

int countTiles(const layout::Model& model) {
    int count = 0;
    for (const layout::TLayer* layer = model.firstLayer; layer != nullptr; layer = layer->upper) {
        for (const layout::TTile* tile = layer->tiles; tile != nullptr; tile = tile->next) {
            ++count;
        }
    }
    return count;
}

SolverLayout::SolverLayout(const layout::Model& model) {
    TileIndex indexOf;
    for (const layout::TLayer* layer = model.firstLayer; layer != nullptr; layer = layer->upper) {
        for (layout::TTile* tile = layer->tiles; tile != nullptr && size_ < kMaxSolverTiles;
             tile = tile->next) {
            indexOf.insert(tile, size_);
            tiles_[static_cast<std::size_t>(size_)] = tile;
            links_[static_cast<std::size_t>(size_)].layer = layer->number;
            all_.insert(size_);
            layers_[layer->number].insert(size_);
            ++size_;
        }
    }
    for (int index = 0; index < size_; ++index) {
        TileLinks& links = links_[static_cast<std::size_t>(index)];
        const layout::TTile& tile = *tiles_[static_cast<std::size_t>(index)];
        for (int slot = 1; slot <= layout::kSlotCount; ++slot) {
            const layout::TTile* neighbour = tile.neighbour(slot);
            if (neighbour == nullptr) {
                continue;
            }
            const int other = indexOf.find(neighbour);
            if (other < 0) {
                continue;
            }
            if (slot <= 2) {
                append(links.left.data(), links.leftCount, other);
            } else if (slot <= layout::kLastSideSlot) {
                append(links.right.data(), links.rightCount, other);
            } else if (slot < layout::kFirstAboveSlot) {
                append(links.below.data(), links.belowCount, other);
            } else {
                append(links.above.data(), links.aboveCount, other);
            }
            if (slot < layout::kFirstAboveSlot) {
                append(links.opened.data(), links.openedCount, other);
            }
        }
    }
    for (const layout::TLayer* layer = model.firstLayer; layer != nullptr; layer = layer->upper) {
        for (const layout::TFreeEntry* entry = layer->freeList;
             entry != nullptr && topCount_ < kMaxSolverTiles; entry = entry->next) {
            const int index = indexOf.find(entry->tile);
            if (index >= 0) {
                topList_[static_cast<std::size_t>(topCount_++)] = static_cast<std::uint8_t>(index);
            }
        }
    }
}

} // namespace tilvard::solver
