#pragma once

// The twelve neighbour slots of a tile, numbered 1..12 (index = slot - 1), by the part each
// plays in the free rule:
//   1, 2   same layer, left side  (dy -1/0, then +1)
//   3, 4   same layer, right side (dy -1/0, then +1)
//   5..8   layer below: 5 + 2*[dx = +1] + [dy = +1]
//   9..12  layer above: 9 + 2*[dx = +1] + [dy = +1]
namespace tilvard::layout {

inline constexpr int kSlotCount = 12;

enum class SlotRole { left, right, below, above };

inline constexpr int kFirstLeftSlot = 1;
inline constexpr int kFirstRightSlot = 3;
inline constexpr int kFirstBelowSlot = 5;
inline constexpr int kFirstAboveSlot = 9;
inline constexpr int kLastSideSlot = 4;

// The one mapping from a slot (1..12) to its role.
constexpr SlotRole slotRole(int slot) {
    if (slot < kFirstRightSlot) {
        return SlotRole::left;
    }
    if (slot < kFirstBelowSlot) {
        return SlotRole::right;
    }
    if (slot < kFirstAboveSlot) {
        return SlotRole::below;
    }
    return SlotRole::above;
}

// The slots of a role, first and last inclusive: two side slots, four vertical ones.
constexpr int firstSlot(SlotRole role) {
    switch (role) {
    case SlotRole::left:
        return kFirstLeftSlot;
    case SlotRole::right:
        return kFirstRightSlot;
    case SlotRole::below:
        return kFirstBelowSlot;
    case SlotRole::above:
        return kFirstAboveSlot;
    }
    return kFirstLeftSlot;
}

constexpr int lastSlot(SlotRole role) {
    return role == SlotRole::left || role == SlotRole::right ? firstSlot(role) + 1
                                                             : firstSlot(role) + 3;
}

// Whether the slot lies in the tile's own layer (left or right), as opposed to the layers
// below and above.
constexpr bool isSideSlot(int slot) {
    return slot <= kLastSideSlot;
}

} // namespace tilvard::layout
