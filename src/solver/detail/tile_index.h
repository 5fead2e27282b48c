#pragma once

#include "layout/model.h"

#include <array>
#include <cstdint>

namespace tilvard::solver {

// Maps tile records to dense indices 0..254: open addressing over a power-of-two table at
// least twice the largest layout, so lookups stay short.
class TileIndex {
public:
    void insert(const layout::TTile* tile, int index) {
        std::size_t slot = hash(tile);
        while (keys_[slot] != nullptr) {
            slot = (slot + 1) & kMask;
        }
        keys_[slot] = tile;
        values_[slot] = static_cast<std::uint8_t>(index);
    }
    // The index of the tile, or -1 when it was not inserted.
    int find(const layout::TTile* tile) const {
        for (std::size_t slot = hash(tile);; slot = (slot + 1) & kMask) {
            if (keys_[slot] == tile) {
                return values_[slot];
            }
            if (keys_[slot] == nullptr) {
                return -1;
            }
        }
    }

private:
    static constexpr std::size_t kCapacity = 512;
    static constexpr std::size_t kMask = kCapacity - 1;
    static_assert(kCapacity >= 2 * layout::kMaxTileCount);
    static std::size_t hash(const layout::TTile* tile) {
        const auto bits = reinterpret_cast<std::uintptr_t>(tile);
        return static_cast<std::size_t>(((bits >> 4) * 0x9E3779B97F4A7C15ull) >> 55) & kMask;
    }
    std::array<const layout::TTile*, kCapacity> keys_{};
    std::array<std::uint8_t, kCapacity> values_{};
};

} // namespace tilvard::solver
