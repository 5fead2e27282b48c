#include "solver/random_play.h"

#include "random/random.h"
#include "solver/detail/tile_index.h"

#include <array>
#include <cstring>

namespace tilvard::solver {
namespace {

using layout::TTile;

constexpr int kCapacity = layout::kMaxTileCount;

// A tile's state in one 16-bit code: the numbers of its neighbours still in play above (bits
// 0..2, at most 4), on its left (bits 3..4) and on its right (bits 5..6), and its two flags.
// Taking a neighbour off subtracts that neighbour's unit from the code.
constexpr std::uint16_t kAboveUnit = 1;
constexpr std::uint16_t kLeftUnit = 1 << 3;
constexpr std::uint16_t kRightUnit = 1 << 5;
constexpr std::uint16_t kRemovedBit = 1 << 7;
constexpr std::uint16_t kAvailableBit = 1 << 8;
constexpr int kCodes = 1 << 9;

// Whether a tile with the given code passes the free test: neither flag set, nothing above,
// and one side clear.
struct NewlyFreeTable {
    std::array<bool, kCodes> entries{};
    constexpr NewlyFreeTable() {
        for (int code = 0; code < kCodes; ++code) {
            const int above = code & 7;
            const int left = (code >> 3) & 3;
            const int right = (code >> 5) & 3;
            entries[static_cast<std::size_t>(code)] = (code & (kRemovedBit | kAvailableBit)) == 0 &&
                                                      above == 0 && (left == 0 || right == 0);
        }
    }
};
constexpr NewlyFreeTable kNewlyFree;

// The layout as the player sees it: every tile under a dense index, and for every tile the
// neighbours in its slots 1..8 (the only tiles its removal can free) in slot order, each with
// the blocker count that the removal lowers.
class PlayLayout {
public:
    explicit PlayLayout(const layout::Model& model) {
        TileIndex indexOf;
        for (const layout::TLayer* layer = model.firstLayer; layer != nullptr;
             layer = layer->upper) {
            for (TTile* tile = layer->tiles; tile != nullptr && size_ < kCapacity;
                 tile = tile->next) {
                indexOf.insert(tile, size_);
                tiles_[static_cast<std::size_t>(size_++)] = tile;
            }
        }
        for (int index = 0; index < size_; ++index) {
            const TTile& tile = *tiles_[static_cast<std::size_t>(index)];
            for (int slot = 1; slot <= layout::kSlotCount; ++slot) {
                const int other = tile.neighbour(slot) ? indexOf.find(tile.neighbour(slot)) : -1;
                if (other < 0) {
                    continue;
                }
                // Slots 1, 2 hold a left neighbour, whose right side this tile blocks, and so
                // on; slots 9..12 hold tiles that block this one from above.
                const std::uint16_t lowers = slot <= 2                        ? kRightUnit
                                             : slot <= layout::kLastSideSlot  ? kLeftUnit
                                             : slot < layout::kFirstAboveSlot ? kAboveUnit
                                                                              : 0;
                if (lowers != 0) {
                    auto& count = openedCount_[static_cast<std::size_t>(index)];
                    opened_[static_cast<std::size_t>(index)][count] =
                        static_cast<std::uint8_t>(other);
                    units_[static_cast<std::size_t>(index)][count] = lowers;
                    ++count;
                }
                const std::uint16_t blockedBy = slot <= 2                        ? kLeftUnit
                                                : slot <= layout::kLastSideSlot  ? kRightUnit
                                                : slot < layout::kFirstAboveSlot ? 0
                                                                                 : kAboveUnit;
                codes_[static_cast<std::size_t>(index)] =
                    static_cast<std::uint16_t>(codes_[static_cast<std::size_t>(index)] + blockedBy);
            }
        }
        for (const layout::TLayer* layer = model.firstLayer; layer != nullptr;
             layer = layer->upper) {
            for (const layout::TFreeEntry* entry = layer->freeList;
                 entry != nullptr && firstCount_ < kCapacity; entry = entry->next) {
                const int index = indexOf.find(entry->tile);
                if (index >= 0) {
                    firstList_[static_cast<std::size_t>(firstCount_++)] =
                        static_cast<std::uint8_t>(index);
                }
            }
        }
    }

    int size() const { return size_; }
    TTile* tile(int index) const { return tiles_[static_cast<std::size_t>(index)]; }

    std::array<TTile*, kCapacity> tiles_{};
    std::array<std::array<std::uint8_t, 8>, kCapacity> opened_{};
    std::array<std::array<std::uint16_t, 8>, kCapacity> units_{};
    std::array<std::uint8_t, kCapacity> openedCount_{};
    // The codes with every tile in play and no flag set.
    std::array<std::uint16_t, kCapacity> codes_{};
    // The tiles of the layers' free lists, layer 1 first, each list in its order.
    std::array<std::uint8_t, kCapacity> firstList_{};
    int firstCount_ = 0;
    int size_ = 0;
};

struct Pick {
    int tile = 0;
    int position = 0;
};

// The random player on the dense layout. Every list operation and every draw is the one the
// play is defined by (addIfFree, deleteCandidate, pickPair, removePair); only the free test
// reads the codes instead of walking the slots, which gives the same answer because a count is
// zero exactly when every tile in those slots is taken off.
class RandomPlayer {
public:
    RandomPlayer(const PlayLayout& layout, random::Generator& generator)
        : layout_(layout), generator_(generator) {}

    bool play() {
        codes_ = layout_.codes_;
        count_ = 0;
        for (int i = 0; i < layout_.firstCount_; ++i) {
            addIfFree(layout_.firstList_[static_cast<std::size_t>(i)]);
        }
        holdPending_ = false;
        while (pickPair()) {
            if (removePair()) {
                break;
            }
        }
        return count_ == 0;
    }

    // Leaves the flags of the tiles as this player's last play left them.
    void writeFlags() const {
        for (int index = 0; index < layout_.size(); ++index) {
            TTile* tile = layout_.tile(index);
            const std::uint16_t code = codes_[static_cast<std::size_t>(index)];
            tile->removed = (code & kRemovedBit) != 0;
            tile->available = (code & kAvailableBit) != 0;
        }
    }

private:
    void addIfFree(int tile) {
        std::uint16_t& code = codes_[static_cast<std::size_t>(tile)];
        if (kNewlyFree.entries[code]) {
            candidates_[static_cast<std::size_t>(++count_)] = static_cast<std::uint8_t>(tile);
            code |= kAvailableBit;
        }
    }

    void deleteCandidate(int position) {
        codes_[candidates_[static_cast<std::size_t>(position)]] &=
            static_cast<std::uint16_t>(~kAvailableBit);
        std::memmove(&candidates_[static_cast<std::size_t>(position)],
                     &candidates_[static_cast<std::size_t>(position + 1)],
                     static_cast<std::size_t>(count_ - position));
        --count_;
    }

    void setRemoved(int tile, bool removed) {
        const auto t = static_cast<std::size_t>(tile);
        if (removed) {
            codes_[t] |= kRemovedBit;
        } else {
            codes_[t] &= static_cast<std::uint16_t>(~kRemovedBit);
        }
        for (int k = 0; k < layout_.openedCount_[t]; ++k) {
            std::uint16_t& code = codes_[layout_.opened_[t][static_cast<std::size_t>(k)]];
            const std::uint16_t unit = layout_.units_[t][static_cast<std::size_t>(k)];
            code = static_cast<std::uint16_t>(removed ? code - unit : code + unit);
        }
    }

    bool pickPair() {
        if (count_ < 2) {
            return false;
        }
        const auto size = static_cast<std::uint32_t>(count_);
        const int a = static_cast<int>(generator_.below(size)) + 1;
        firstPick_ = {candidates_[static_cast<std::size_t>(a)], a};
        int b = static_cast<int>(generator_.below(size)) + 1;
        while (b == a) {
            b = static_cast<int>(generator_.below(size)) + 1;
        }
        secondPick_ = {candidates_[static_cast<std::size_t>(b)], b};
        return true;
    }

    // Takes the picked pair off; true when the play has ended with one tile left.
    bool removePair() {
        const int old = count_;
        const bool firstHigher = firstPick_.position > secondPick_.position;
        deleteCandidate(firstHigher ? firstPick_.position : secondPick_.position);
        deleteCandidate(firstHigher ? secondPick_.position : firstPick_.position);
        if (holdPending_) {
            addIfFree(heldBack_);
        }
        setRemoved(firstPick_.tile, true);
        setRemoved(secondPick_.tile, true);
        for (const int taken : {firstPick_.tile, secondPick_.tile}) {
            const auto t = static_cast<std::size_t>(taken);
            for (int k = 0; k < layout_.openedCount_[t]; ++k) {
                addIfFree(layout_.opened_[t][static_cast<std::size_t>(k)]);
            }
        }
        holdPending_ = count_ == 1;
        if (!holdPending_) {
            return false;
        }
        if (old <= 2) {
            return true;
        }
        // One tile would be left of three: put the pair back, keep the second pick with the
        // left-over tile for the next step and hold the first pick out until then.
        for (const int taken : {firstPick_.tile, secondPick_.tile}) {
            codes_[static_cast<std::size_t>(taken)] &= static_cast<std::uint16_t>(~kAvailableBit);
            setRemoved(taken, false);
        }
        addIfFree(secondPick_.tile);
        heldBack_ = firstPick_.tile;
        return false;
    }

    const PlayLayout& layout_;
    random::Generator& generator_;
    std::array<std::uint16_t, kCapacity> codes_{};
    std::array<std::uint8_t, kCapacity + 2> candidates_{}; // positions 1..count_
    int count_ = 0;
    Pick firstPick_;
    Pick secondPick_;
    int heldBack_ = 0;
    bool holdPending_ = false;
};

} // namespace

bool playOnce(layout::Model& model, random::Generator& generator) {
    const PlayLayout layout(model);
    RandomPlayer player(layout, generator);
    const bool cleared = player.play();
    player.writeFlags();
    return cleared;
}

std::string statisticsMessage(int successes) {
    // successes * 0.004 * 100 percent, kept in hundredths of a percent to stay exact.
    const int hundredths = successes * 40;
    const int fraction = hundredths % 100;
    return "Spravne vyresenych " + std::to_string(successes) + "/" +
           std::to_string(kStatisticsPlays) + " (" + std::to_string(hundredths / 100) + "." +
           (fraction < 10 ? "0" : "") + std::to_string(fraction) + "%). Ulozeno.";
}

int countClearingPlays(layout::Model& model, random::Generator& generator) {
    const PlayLayout layout(model);
    RandomPlayer player(layout, generator);
    int successes = 0;
    for (int play = 0; play < kStatisticsPlays; ++play) {
        if (player.play()) {
            ++successes;
        }
    }
    player.writeFlags();
    return successes;
}

std::string playStatistics(layout::Model& model, random::Generator& generator) {
    return statisticsMessage(countClearingPlays(model, generator));
}

} // namespace tilvard::solver
