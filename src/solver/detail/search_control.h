#pragma once

#include "random/random.h"
#include "solver/detail/tile_set.h"
#include "solver/tuning.h"

#include <algorithm>
#include <cstdint>
#include <stop_token>
#include <utility>

namespace tilvard::solver {

// What one search did, for tests, measurements and the hunt for slow layouts. The counts do
// not depend on timing, so a run is reproducible from the layout and the generator's state.
struct SearchStatistics {
    std::uint64_t positions = 0;       // positions the exact search entered
    std::uint64_t boundsDerived = 0;   // derivations of the bounds, each far costlier than a visit
    std::uint64_t boundsWork = 0;      // their cost in visits (see boundsDerivationWork)
    std::uint64_t positionsPruned = 0; // positions dropped by a learnt or recorded failure
    std::uint64_t sideNodes = 0;       // nodes of the search over sides, each a full schedule
    std::uint64_t sideWork = 0;        // their cost in visits (see sideNodeWork)
    int deepestLevel = 0;              // the deepest level of recursion, 1 at the start position

    // One number for "how hard was this layout", in visits of a position, so that it follows
    // the time a search takes and a hunt that drives it up finds slow layouts.
    std::uint64_t work() const { return positions + boundsWork + sideWork; }

    // The weights are measured against a visit (see tuning.h): a derivation of the bounds
    // costs a fixed part and a part per closure and per step bound it computes (see
    // deriveBounds).
    static constexpr std::uint64_t boundsDerivationWork(std::uint64_t closures,
                                                        std::uint64_t stepBounds) {
        return tuning::kBoundsFixedWork + (tuning::kBoundsClosureTwentieths * closures +
                                           tuning::kBoundsStepBoundTwentieths * stepBounds) /
                                              20;
    }
    void countBoundsDerivation(std::uint64_t closures, std::uint64_t stepBounds) {
        ++boundsDerived;
        boundsWork += boundsDerivationWork(closures, stepBounds);
    }
    // A node of the search over sides schedules every tile in play, at a cost that grows with
    // about the square of their count.
    static constexpr std::uint64_t sideNodeWork(int tiles) {
        return std::max<std::uint64_t>(
            1, static_cast<std::uint64_t>(tiles * tiles / tuning::kSideNodeWorkDivisor));
    }
};

// What a search that proves a position impossible noticed on the way, for the explanation of a
// "no": the dead end with the fewest tiles that the search over positions entered, each a
// position that a play of pairs from the start reaches (the plan that led there). Recorded only
// where a caller asks for it, so a search without notes pays one test of a pointer at a dead end.
struct ProofNotes {
    TileSet deadEnd;
    int deadEndTiles = 0; // 0: no dead end was entered

    void noteDeadEnd(const TileSet& remaining, int count) {
        if (deadEndTiles == 0 || count < deadEndTiles) {
            deadEnd = remaining;
            deadEndTiles = count;
        }
    }
};

// What every part of one search shares: the generator it draws from (and no other), the stop
// it polls, and its counts. Each search has its own, so searches on different threads share
// nothing.
class SearchControl {
public:
    explicit SearchControl(random::Generator& generator, std::stop_token stop = {},
                           std::uint64_t workBudget = 0)
        : generator_(generator), stop_(std::move(stop)), workBudget_(workBudget) {}

    random::Generator& generator() { return generator_; }
    SearchStatistics& statistics() { return statistics_; }
    const SearchStatistics& statistics() const { return statistics_; }

    // Whether the search must give up: a stop was requested, or the work exceeded a budget
    // given to the constructor (0: none). Checked at every position the exact search enters;
    // the stop itself is read only every kStopPollInterval positions, as reading it costs an
    // atomic load (the first check reads it). Once true, stays true.
    bool shouldStop() {
        if (stopped_) {
            return true;
        }
        if (workBudget_ != 0 && statistics_.work() > workBudget_) {
            stopped_ = true;
        } else if (checks_++ % kStopPollInterval == 0) {
            stopped_ = stop_.stop_requested();
        }
        return stopped_;
    }
    bool stopped() const { return stopped_; }

    // Where the search records what it proved on the way; none unless a caller gives one.
    ProofNotes* notes() const { return notes_; }
    void recordProofInto(ProofNotes* notes) { notes_ = notes; }

private:
    static constexpr std::uint64_t kStopPollInterval = tuning::kStopPollInterval;

    random::Generator& generator_;
    std::stop_token stop_;
    std::uint64_t workBudget_ = 0;
    SearchStatistics statistics_;
    std::uint64_t checks_ = 0;
    bool stopped_ = false;
    ProofNotes* notes_ = nullptr;
};

} // namespace tilvard::solver
