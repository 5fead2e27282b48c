#include "solver/random_play.h"

#include "layout/slots.h"
#include "random/random.h"
#include "solver/detail/solver_layout.h"

#include <array>
#include <cstring>
#include <span>

namespace tilvard::solver {
namespace {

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

// Left, right and lower neighbours: the slots up to the last of the layer below.
constexpr auto kMaxOpened = static_cast<std::size_t>(layout::lastSlot(layout::SlotRole::below));

// The tiles whose freeness a tile's removal can change (its left, right and lower neighbours,
// in slot order, as the player rechecks them) with the unit that the removal subtracts from
// each: this tile blocks a left neighbour's right side, a right neighbour's left side and lies
// on a lower neighbour.
struct Opened {
    std::array<std::uint8_t, kMaxOpened> tiles{};
    std::array<std::uint8_t, kMaxOpened> units{};
    std::uint8_t count = 0;

    void append(std::span<const std::uint8_t> neighbours, std::uint16_t unit) {
        for (const std::uint8_t neighbour : neighbours) {
            tiles[count] = neighbour;
            units[count] = static_cast<std::uint8_t>(unit);
            ++count;
        }
    }
};
static_assert(kRightUnit <= 0xFF, "units are stored in 8 bits");

// What the player precomputes from the solver's view of the layout: per tile the neighbours
// its removal opens, and the codes with every tile in play and no flag set.
struct PlayTables {
    explicit PlayTables(const SolverLayout& layout) : size(layout.size()) {
        for (int index = 0; index < size; ++index) {
            const TileLinks& links = layout.links(index);
            Opened& out = opened[static_cast<std::size_t>(index)];
            out.append(links.leftTiles(), kRightUnit);
            out.append(links.rightTiles(), kLeftUnit);
            out.append(links.belowTiles(), kAboveUnit);
            codes[static_cast<std::size_t>(index)] = static_cast<std::uint16_t>(
                links.aboveCount * kAboveUnit + links.leftCount * kLeftUnit +
                links.rightCount * kRightUnit);
        }
    }

    int size;
    std::array<Opened, kMaxSolverTiles> opened{};
    std::array<std::uint16_t, kMaxSolverTiles> codes{};
};

// A candidate's tile index. An enumeration rather than a character type, so that the
// compiler need not assume that writing the list changes the player's other members.
enum class Candidate : std::uint8_t {};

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
    RandomPlayer(const SolverLayout& layout, random::Generator& generator)
        : layout_(layout), tables_(layout), generator_(generator) {}

    bool play() {
        codes_ = tables_.codes;
        count_ = 0;
        for (const std::uint8_t tile : layout_.topList()) {
            addIfFree(tile);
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
        for (int index = 0; index < tables_.size; ++index) {
            layout::TTile* tile = layout_.tile(index);
            const std::uint16_t code = codes_[static_cast<std::size_t>(index)];
            tile->removed = (code & kRemovedBit) != 0;
            tile->available = (code & kAvailableBit) != 0;
        }
    }

private:
    // Without a branch: whether a removal frees a neighbour is what the draws make of it,
    // so a branch on it is mispredicted often. The append is always written and counted only
    // when the tile is free; the list has room for that one uncounted entry.
    void addIfFree(int tile) {
        std::uint16_t& code = codes_[static_cast<std::size_t>(tile)];
        const bool free = kNewlyFree.entries[code];
        candidates_[static_cast<std::size_t>(count_ + 1)] = static_cast<Candidate>(tile);
        count_ += free ? 1 : 0;
        code = static_cast<std::uint16_t>(code | (free ? kAvailableBit : 0));
    }

    // Shifts the entries after the position down in fixed blocks, which compile to a few
    // vector moves instead of a library call; the list has a block of slack at its end.
    void deleteCandidate(int position) {
        codes_[static_cast<std::size_t>(candidates_[static_cast<std::size_t>(position)])] &=
            static_cast<std::uint16_t>(~kAvailableBit);
        for (int from = position; from < count_; from += kShiftBlock) {
            std::memmove(&candidates_[static_cast<std::size_t>(from)],
                         &candidates_[static_cast<std::size_t>(from + 1)], kShiftBlock);
        }
        --count_;
    }

    void takeOff(int tile) {
        const auto t = static_cast<std::size_t>(tile);
        codes_[t] |= kRemovedBit;
        const Opened& opened = tables_.opened[t];
        for (std::size_t k = 0; k < opened.count; ++k) {
            codes_[opened.tiles[k]] =
                static_cast<std::uint16_t>(codes_[opened.tiles[k]] - opened.units[k]);
        }
    }

    void putBack(int tile) {
        const auto t = static_cast<std::size_t>(tile);
        codes_[t] &= static_cast<std::uint16_t>(~(kRemovedBit | kAvailableBit));
        const Opened& opened = tables_.opened[t];
        for (std::size_t k = 0; k < opened.count; ++k) {
            codes_[opened.tiles[k]] =
                static_cast<std::uint16_t>(codes_[opened.tiles[k]] + opened.units[k]);
        }
    }

    void addOpenedBy(int tile) {
        const Opened& opened = tables_.opened[static_cast<std::size_t>(tile)];
        for (std::size_t k = 0; k < opened.count; ++k) {
            addIfFree(opened.tiles[k]);
        }
    }

    bool pickPair() {
        if (count_ < 2) {
            return false;
        }
        const auto size = static_cast<std::uint32_t>(count_);
        const int a = static_cast<int>(generator_.below(size)) + 1;
        firstPick_ = {static_cast<int>(candidates_[static_cast<std::size_t>(a)]), a};
        int b = static_cast<int>(generator_.below(size)) + 1;
        while (b == a) {
            b = static_cast<int>(generator_.below(size)) + 1;
        }
        secondPick_ = {static_cast<int>(candidates_[static_cast<std::size_t>(b)]), b};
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
        takeOff(firstPick_.tile);
        takeOff(secondPick_.tile);
        addOpenedBy(firstPick_.tile);
        addOpenedBy(secondPick_.tile);
        holdPending_ = count_ == 1;
        if (!holdPending_) {
            return false;
        }
        if (old <= 2) {
            return true;
        }
        // One tile would be left of three: put the pair back, keep the second pick with the
        // left-over tile for the next step and hold the first pick out until then.
        putBack(firstPick_.tile);
        putBack(secondPick_.tile);
        addIfFree(secondPick_.tile);
        heldBack_ = firstPick_.tile;
        return false;
    }

    const SolverLayout& layout_;
    const PlayTables tables_;
    random::Generator& generator_;
    std::array<std::uint16_t, kMaxSolverTiles> codes_{};
    static constexpr int kShiftBlock = 32;
    // Positions 1..count_, then the slack that deleteCandidate's blocks run over.
    std::array<Candidate, kMaxSolverTiles + 1 + kShiftBlock> candidates_{};
    int count_ = 0;
    Pick firstPick_;
    Pick secondPick_;
    int heldBack_ = 0;
    bool holdPending_ = false;
};

// Runs plays on the model's layout and writes the flags of the last play back when it goes.
// The solver's view holds the first kMaxSolverTiles tiles of a larger layout, which lies
// outside the player's precondition; plays then stay within their lists. Everything lives
// here, on the stack: the plays allocate nothing.
class Plays {
public:
    Plays(layout::Model& model, random::Generator& generator)
        : layout_(model), player_(layout_, generator) {}
    ~Plays() { player_.writeFlags(); }
    Plays(const Plays&) = delete;
    Plays& operator=(const Plays&) = delete;

    bool play() { return player_.play(); }

private:
    const SolverLayout layout_;
    RandomPlayer player_;
};

} // namespace

bool playOnce(layout::Model& model, random::Generator& generator) {
    Plays plays(model, generator);
    return plays.play();
}

std::string statisticsMessage(int successes) {
    const int hundredths = rateInHundredthsOfPercent(successes, kStatisticsPlays);
    const int fraction = hundredths % 100;
    return "Spravne vyresenych " + std::to_string(successes) + "/" +
           std::to_string(kStatisticsPlays) + " (" + std::to_string(hundredths / 100) + "." +
           (fraction < 10 ? "0" : "") + std::to_string(fraction) + "%). Ulozeno.";
}

int countClearingPlays(layout::Model& model, random::Generator& generator) {
    Plays plays(model, generator);
    int successes = 0;
    for (int play = 0; play < kStatisticsPlays; ++play) {
        if (plays.play()) {
            ++successes;
        }
    }
    return successes;
}

std::string playStatistics(layout::Model& model, random::Generator& generator) {
    return statisticsMessage(countClearingPlays(model, generator));
}

} // namespace tilvard::solver
