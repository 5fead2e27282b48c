/*
 * Plays one random game on a layout's own tiles and reports whether it came out. The numbered list
 * of free tiles drives each step: two different positions are drawn, their tiles leave the list,
 * and neighbours that have come free join at its end. Play stops when fewer than two candidates
 * are left or a step ends in a dead end with one. The tiles' flags keep the final state of the
 * play.
 */
#include "solver/literal_random_play.h"

#include "layout/ranges.h"
#include "random/random.h"
#include "solver/detail/solver_layout.h"
#include "support/free_test.h"

#include <array>

namespace tilvard::solver::reference {
namespace {

using layout::TTile;

struct Pick {
    TTile* tile = nullptr;
    int position = 0;
};

class RandomPlayer {
public:
    explicit RandomPlayer(layout::Model& model) : model_(model) {}

    bool play() {
        clearSearchFlags(model_);
        count_ = 0;
        for (layout::TLayer& layer : layout::layers(model_)) {
            for (TTile& tile : layout::freeTiles(layer)) {
                addIfFree(&tile);
            }
        }
        // heldBack_ needs no reset, since it is read only while this flag is set and a continuing
        // step that leaves the flag set has stored it.
        holdPending_ = false;
        while (pickPair()) {
            if (removePair()) {
                break;
            }
        }
        return count_ == 0;
    }

private:
    void addIfFree(TTile* tile) {
        if (isNewlyFree(*tile)) {
            ++count_;
            // The count grows first, so positions start at 1 and slot 0 stays unused.
            candidates_[static_cast<std::size_t>(count_)] = tile;
            tile->available = true;
        }
    }

    void deleteCandidate(int position) {
        candidates_[static_cast<std::size_t>(position)]->available = false;
        // Closes the gap by shifting rather than swapping in the last tile, because the order
        // decides which tile a later draw means.
        for (int later = position; later < count_; ++later) {
            candidates_[static_cast<std::size_t>(later)] =
                candidates_[static_cast<std::size_t>(later + 1)];
        }
        --count_;
    }

    bool pickPair() {
        // With a single candidate the redraw below would never end.
        if (count_ < 2) {
            return false;
        }
        const auto size = static_cast<std::uint32_t>(count_);
        const int a = static_cast<int>(random::randomBelow(size)) + 1;
        firstPick_ = {candidates_[static_cast<std::size_t>(a)], a};
        int b = static_cast<int>(random::randomBelow(size)) + 1;
        // Only the second position is redrawn: among three candidates, draws of 1, 1 and 2 give
        // positions 2 and 3.
        while (b == a) {
            b = static_cast<int>(random::randomBelow(size)) + 1;
        }
        secondPick_ = {candidates_[static_cast<std::size_t>(b)], b};
        return true;
    }

    // Takes the picked pair off; true when the play has ended with one tile left.
    bool removePair() {
        const int old = count_;
        const bool firstHigher = firstPick_.position > secondPick_.position;
        // The higher position goes first, as deleting shifts all later ones: with picks at 2 and
        // 4, deleting 2 first would move the other pick to 3.
        deleteCandidate(firstHigher ? firstPick_.position : secondPick_.position);
        deleteCandidate(firstHigher ? secondPick_.position : firstPick_.position);
        if (holdPending_) {
            addIfFree(heldBack_);
        }
        // Both are marked before any neighbour is tested, so each test sees the whole pair gone.
        firstPick_.tile->removed = true;
        secondPick_.tile->removed = true;
        for (TTile* taken : {firstPick_.tile, secondPick_.tile}) {
            for (int slot = layout::firstSlot(layout::SlotRole::left);
                 slot <= layout::lastSlot(layout::SlotRole::below); ++slot) {
                if (TTile* const neighbour = taken->neighbour(slot); neighbour != nullptr) {
                    addIfFree(neighbour);
                }
            }
        }
        holdPending_ = count_ == 1;
        if (!holdPending_) {
            return false;
        }
        // One candidate is left here, so old was 3 with nothing added, or 2 with one tile added.
        if (old <= 2) {
            return true;
        }
        // One tile would be left of three: put the pair back, keep the second pick with the
        // left-over tile for the next step and hold the first pick out until then.
        for (TTile* taken : {firstPick_.tile, secondPick_.tile}) {
            taken->available = false;
            taken->removed = false;
        }
        addIfFree(secondPick_.tile);
        // holdPending_ stays true, which makes the next removal offer this tile again.
        heldBack_ = firstPick_.tile;
        return false;
    }

    layout::Model& model_;
    std::array<TTile*, layout::kMaxLayoutTiles + 1> candidates_{}; // positions 1..count_
    int count_ = 0;
    Pick firstPick_;
    Pick secondPick_;
    TTile* heldBack_ = nullptr;
    bool holdPending_ = false;
};

} // namespace

bool literalPlayOnce(layout::Model& model) {
    return RandomPlayer(model).play();
}

} // namespace tilvard::solver::reference
